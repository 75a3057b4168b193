#include "DocumentsController.h"

#include "documents/Child.h"
#include "documents/DocumentFile.h"
#include "documents/PathNames.h"
#include "services/dialogs/Ui.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "textcontrol/RichTextBox.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPrinter>

namespace {

// Why a print job did not start, in the user's terms.
QString print_failure(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        return QStringLiteral("The printer ") + printer.printerName() +
               QStringLiteral(" could not be started.");
    }
    if (printer.outputFileName().isEmpty()) {
        return QStringLiteral("There is no printer, and no PDF file was named to print into.");
    }
    return QStringLiteral("The file ") + printer.outputFileName() +
           QStringLiteral(" cannot be written.");
}

} // namespace

DocumentsController::DocumentsController(Host& host, QObject* parent)
    : QObject(parent), host_(host) {}

void DocumentsController::read_settings(const SettingsStore& s) {
    filteridx = s.readInt32(QStringLiteral("filteridx"), 1);
    initdir = s.readText(QStringLiteral("initdir"), QStringLiteral("\\"));
}

void DocumentsController::write_settings(SettingsStore& s) const {
    s.writeInt(QStringLiteral("filteridx"), filteridx);
    s.writeText(QStringLiteral("initdir"), initdir);
}

void DocumentsController::do_new(int show) {
    ++documentnum;
    auto* doc = new Child(host_, documentnum);
    host_.addDocument(doc);
    if (show != 0) {
        host_.showDocument(doc);
        host_.update_labels(0);
        host_.test_refocus();
    }
}

void DocumentsController::do_open(const QString& requested) {
    QString filename = requested;
    if (filename.isEmpty()) {
        const QString start = initdir == QLatin1String("\\") ? QStringLiteral("/") : initdir;
        const auto choice = host_.ui().openFile(
            {QStringLiteral("Open File"), PathNames::kFilter, start, QString(), filteridx});
        if (!choice || choice->path.isEmpty()) {
            return;
        }
        filename = choice->path;
        initdir = PathNames::get_path(filename);
        filteridx = PathNames::get_filterindex(filename);
    }
    for (const Child* doc : host_.documents()) {
        if (doc->filename.compare(filename, Qt::CaseInsensitive) == 0) {
            // The program's caption: the window's title names a maximised document as well.
            host_.ui().message(QStringLiteral("File ") + filename +
                                   QStringLiteral(" already open."),
                               QStringLiteral("Tagsmith"), Ui::Icon::Information, Ui::Buttons::Ok);
            return;
        }
    }
    do_new(0);
    Child* doc = host_.current_child();
    doc->filename = filename;
    doc->pathname = PathNames::get_path(filename);
    doc->noname = false;
    const DocumentFile::ReadResult file = DocumentFile::read(filename);
    if (!file.ok) {
        doc->unload();
        doc->parentWidget()->close();
        host_.ui().message(QStringLiteral("Unable to open ") + filename + QStringLiteral(":\n") +
                               file.error,
                           QStringLiteral("File Error"), Ui::Icon::Information, Ui::Buttons::Ok);
        return;
    }
    // Shown before the text goes in, so that the control lays the text out once at its real
    // width instead of a second time when the window first takes its size.
    host_.showDocument(doc);
    const bool exact = doc->RTB1->setFileText(file.text);
    doc->encoding = file.encoding;
    doc->datachanged = false;
    host_.update_labels(1);
    host_.process_recent(filename);
    do_status(1);
    if (!exact) {
        tell_about_unkept_characters(filename);
    }
}

void DocumentsController::tell_about_unkept_characters(const QString& filename) {
    host_.ui().message(
        QStringLiteral("The file ") + filename +
            QStringLiteral(" holds characters (U+2029, U+FDD0 or U+FDD1) that Tagsmith "
                           "shows as line breaks. If you save it, they will be written "
                           "as line breaks, so the file will not be saved unchanged."),
        QStringLiteral("File Warning"), Ui::Icon::Warning, Ui::Buttons::Ok);
}

void DocumentsController::do_close() {
    if (Child* doc = host_.current_child()) {
        doc->parentWidget()->close();
    }
}

void DocumentsController::do_status(int always) {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    // Every read and save ends here with the mark cleared: the text is the one on disk.
    if (!doc->datachanged && !doc->suppress_changes) {
        doc->note_unchanged();
    }
    if (always != 0 || doc->oldchanged != doc->datachanged) {
        const QString caption =
            doc->datachanged ? doc->filename + QStringLiteral(" (Changed)") : doc->filename;
        doc->set_caption(caption);
        doc->oldchanged = doc->datachanged;
    }
}

bool DocumentsController::write_document(Child& doc, const QString& path) {
    const QString text = doc.RTB1->fileText();
    const DocumentFile::WriteResult result = DocumentFile::write(path, text, doc.encoding);
    if (!result.ok) {
        // The author must not believe the file saved: say which file and why.
        host_.ui().message(QStringLiteral("Unable to save ") + path + QStringLiteral(":\n") +
                               result.error,
                           QStringLiteral("File Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
        return false;
    }
    if (result.switchedToUtf8) {
        host_.ui().message(QStringLiteral("Some characters of ") + path +
                               QStringLiteral(" cannot be written in the Windows-1252 encoding the "
                                              "file was read in, so it has been saved as UTF-8."),
                           QStringLiteral("Save File"), Ui::Icon::Information, Ui::Buttons::Ok);
    }
    // Another window on the same file now holds a text that is not on disk.
    for (Child* other : host_.documents()) {
        if (other != &doc && other->filename == path) {
            other->file_written_elsewhere(text);
        }
    }
    return true;
}

int DocumentsController::do_save() {
    Child* doc = host_.current_child();
    if (!doc) {
        return 0;
    }
    if (doc->noname) {
        return do_saveas(false) ? -1 : 0;
    }
    const bool written = write_document(*doc, doc->filename);
    if (written) {
        doc->datachanged = false;
    }
    do_status(0);
    host_.test_refocus();
    host_.process_recent(doc->filename);
    return written ? -1 : 0;
}

bool DocumentsController::do_saveas(bool ok_to_overwrite) {
    Child* doc = host_.current_child();
    if (!doc) {
        return false;
    }
    bool saved = false;
    const auto choice = host_.ui().saveFile(
        {QStringLiteral("Save File"), PathNames::kFilter, doc->pathname, doc->filename, filteridx});
    if (choice && !choice->path.isEmpty()) {
        const QString name = choice->path;
        bool go = true;
        if (!ok_to_overwrite && QFileInfo::exists(name)) {
            go = host_.ui().message(QStringLiteral("File ") + name +
                                        QStringLiteral(" exists. OK to overwrite?"),
                                    QStringLiteral("Save File"), Ui::Icon::Question,
                                    Ui::Buttons::YesNoCancel) == Ui::Answer::Yes;
        }
        // The name is taken only once the text is in the file: after a failed write the
        // document keeps its name, so that the next Save does not go to the failing path.
        if (go && write_document(*doc, name)) {
            doc->filename = name;
            initdir = PathNames::get_path(name);
            doc->pathname = initdir;
            filteridx = PathNames::get_filterindex(name);
            host_.process_recent(doc->filename);
            saved = true;
        }
    }
    if (saved) {
        doc->datachanged = false;
        doc->noname = false;
    }
    do_status(1);
    host_.test_refocus();
    return saved;
}

void DocumentsController::save_all_changed() {
    Child* remembered = host_.current_child();
    const QList<Child*> docs = host_.documents();
    for (Child* doc : docs) {
        if (doc->datachanged) {
            host_.setCurrentDocument(doc);
            do_save();
        }
    }
    host_.setCurrentDocument(remembered);
    host_.test_refocus();
}

// Cut, Copy and Paste exchange plain text with the system clipboard, and the middle button
// pastes the X selection's; every change takes an undo snapshot first.

void DocumentsController::do_cut() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    host_.undo_push();
    QGuiApplication::clipboard()->setText(doc->RTB1->selText());
    doc->RTB1->setSelText(QString());
    host_.test_refocus();
}

void DocumentsController::do_copy() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    QGuiApplication::clipboard()->setText(doc->RTB1->selText());
    host_.test_refocus();
}

void DocumentsController::do_paste() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    host_.undo_push();
    doc->RTB1->setSelText(QGuiApplication::clipboard()->text());
    host_.test_refocus();
}

void DocumentsController::do_paste_selection(int pos) {
    Child* doc = host_.current_child();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!doc || !clipboard->supportsSelection()) {
        return;
    }
    // Read before the caret moves: the selection may be the document's own.
    const QString text = clipboard->text(QClipboard::Selection);
    if (!text.isEmpty()) {
        host_.undo_push();
    }
    doc->RTB1->setSelStart(pos);
    if (!text.isEmpty()) {
        doc->RTB1->setSelText(text);
    }
    host_.test_refocus();
}

void DocumentsController::do_select_all() {
    if (Child* doc = host_.current_child()) {
        doc->RTB1->setSelStart(0);
        doc->RTB1->setSelLength(doc->RTB1->length());
    }
}

void DocumentsController::do_print() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    RichTextBox* rtb = doc->RTB1;
    const int start = rtb->selStart();
    const int length = rtb->selLength();
    QPrinter printer;
    // Names the print job, and the PDF file offered where there is no printer.
    printer.setDocName(QFileInfo(doc->filename).completeBaseName());
    if (host_.ui().choosePrinter(printer, length != 0)) {
        // With a selection the selection is printed, without one the whole text, whatever
        // was chosen in the dialog.
        if (length == 0) {
            rtb->setSelStart(0);
            rtb->setSelLength(rtb->length());
        }
        // The printed copy is laid out afresh on the page, so its lines wrap at the page's
        // width while the window keeps its own wrap width.
        printer.setPrintRange(QPrinter::Selection);
        rtb->print(&printer);
        // The control prints without a word when the job cannot start (no printer, a PDF file
        // that cannot be written); the printer is left active or in error instead of idle.
        if (printer.printerState() != QPrinter::Idle) {
            host_.ui().message(QStringLiteral("Unable to print ") + doc->filename +
                                   QStringLiteral(":\n") + print_failure(printer),
                               QStringLiteral("Print Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
        }
    }
    rtb->setSelStart(start);
    rtb->setSelLength(length);
}

void DocumentsController::choose_default_font() {
    QFont def_font = host_.defaultFont();
    const std::optional<QFont> font = host_.ui().chooseFont(def_font);
    if (!font) {
        return;
    }
    def_font.setFamilies({font->family()});
    def_font.setPointSizeF(font->pointSizeF());
    def_font.setBold(font->bold());
    def_font.setItalic(font->italic());
    def_font.setUnderline(font->underline());
    def_font.setStrikeOut(font->strikeOut());
    host_.setDefaultFont(def_font);
    if (Child* doc = host_.current_child()) {
        doc->RTB1->setFont(def_font);
    }
}
