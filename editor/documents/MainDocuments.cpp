/*
 * Creates document windows, fills them from files, keeps their captions in step with the change
 * mark and picks the next current document when one goes. do_open builds on do_new: the window is
 * made hidden, fetched back through current_child(), and shown only once its file has been read.
 * do_close, do_status and test_refocus leave the windows alone when there is no current child or
 * files_open is not above zero. documents_, files_open and current_form are shared state, which
 * child_unloaded brings up to date together.
 */
#include "documents/Child.h"
#include "documents/DocumentFile.h"
#include "documents/PathNames.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void Main::do_new(int show) {
    // Counted before the Child is built, so its constructor already sees the new number.
    ++documentnum;
    auto* doc = new Child(*this);
    documents_ << doc;
    QMdiSubWindow* sub = mdi_->addSubWindow(doc);
    sub->setWindowIcon(windowIcon());
    // The window takes its designed size; the frame comes out of it.
    sub->resize(doc->sizeHint());
    // Hidden whatever the argument: a nonzero show brings it up just below, while do_open passes 0
    // and shows it later itself.
    sub->hide();
    enable_buttons(true);
    if (show != 0) {
        show_document(sub);
        update_labels(0);
        test_refocus();
    }
}

void Main::do_open(const QString& requested) {
    QString filename = requested;
    if (filename.isEmpty()) {
        // The starting value of a single backslash stands for the root folder, which the dialog
        // needs as "/".
        const QString start = initdir == QLatin1String("\\") ? QStringLiteral("/") : initdir;
        const auto choice = ui_.openFile(
            {QStringLiteral("Open File"), PathNames::kFilter, start, QString(), filteridx});
        if (!choice || choice->path.isEmpty()) {
            return;
        }
        filename = choice->path;
        // Folder and filter are remembered as soon as a file is chosen, so they stay even if the
        // file turns out to be open already or unreadable.
        initdir = PathNames::get_path(filename);
        filteridx = PathNames::get_filterindex(filename);
    }
    // Checked before do_new, so that a refused file leaves no empty window behind.
    for (const Child* doc : std::as_const(documents_)) {
        if (doc->filename.compare(filename, Qt::CaseInsensitive) == 0) {
            // The program's caption: the window's title names a maximised document as well.
            ui_.message(QStringLiteral("File ") + filename + QStringLiteral(" already open."),
                        QStringLiteral("Tagsmith"), Ui::Icon::Information, Ui::Buttons::Ok);
            return;
        }
    }
    do_new(0);
    Child* doc = current_child();
    doc->filename = filename;
    doc->pathname = PathNames::get_path(filename);
    doc->noname = false;
    const DocumentFile::ReadResult file = DocumentFile::read(filename);
    // The window has not been shown yet, so it can be taken away again unseen. Returning here also
    // keeps an unreadable file from reaching process_recent.
    if (!file.ok) {
        doc->unload();
        doc->parentWidget()->close();
        ui_.message(QStringLiteral("Unable to open ") + filename + QStringLiteral(":\n") +
                        file.error,
                    QStringLiteral("File Error"), Ui::Icon::Information, Ui::Buttons::Ok);
        return;
    }
    // Shown before the text goes in, so that the control lays the text out once at its real
    // width instead of a second time when the window first takes its size.
    show_document(qobject_cast<QMdiSubWindow*>(doc->parentWidget()));
    const bool exact = doc->RTB1->setFileText(file.text);
    doc->encoding = file.encoding;
    // Must be cleared before do_status(1) below, which then treats the text as the one on disk and
    // sets a caption without "(Changed)".
    doc->datachanged = false;
    update_labels(1);
    process_recent(filename);
    do_status(1);
    if (!exact) {
        tell_about_unkept_characters(filename);
    }
}

void Main::tell_about_unkept_characters(const QString& filename) {
    ui_.message(QStringLiteral("The file ") + filename +
                    QStringLiteral(" holds characters (U+2029, U+FDD0 or U+FDD1) that Tagsmith "
                                   "shows as line breaks. If you save it, they will be written "
                                   "as line breaks, so the file will not be saved unchanged."),
                QStringLiteral("File Warning"), Ui::Icon::Warning, Ui::Buttons::Ok);
}

void Main::do_close() {
    if (Child* doc = current_child(); doc && files_open > 0) {
        doc->parentWidget()->close();
    }
}

void Main::do_status(int always) {
    Child* doc = current_child();
    if (files_open <= 0 || !doc) {
        return;
    }
    // Every read and save ends here with the mark cleared: the text is the one on disk.
    if (!doc->datachanged && !doc->suppress_changes) {
        doc->note_unchanged();
    }
    // oldchanged is the mark the caption last showed, so repeated calls with 0 leave the title
    // alone until the mark flips. A nonzero argument forces the caption, as is needed when the
    // name has changed but the mark has not.
    if (always != 0 || doc->oldchanged != doc->datachanged) {
        const QString caption =
            doc->datachanged ? doc->filename + QStringLiteral(" (Changed)") : doc->filename;
        doc->setWindowTitle(caption);
        doc->oldchanged = doc->datachanged;
    }
}

void Main::test_refocus() {
    // Nearly every command ends here; typing after it is an undo step of its own.
    history.typing.close();
    Child* doc = current_child();
    if (files_open <= 0 || !doc) {
        return;
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(doc->parentWidget());
    sub->show();
    if (mdi_->activeSubWindow() != sub) {
        mdi_->setActiveSubWindow(sub);
    }
    doc->RTB1->setFocus();
}

void Main::child_unloaded(Child* child) {
    documents_.removeOne(child);
    --files_open;
    // Snapshots name their document by pointer, so they have to go when it does.
    history.drop(child);
    if (!documents_.isEmpty()) {
        child->parentWidget()->hide();
        QMdiSubWindow* active = mdi_->activeSubWindow();
        Child* next = active ? qobject_cast<Child*>(active->widget()) : nullptr;
        // The workspace may still report the closing window as active. The child has already left
        // documents_, so last() cannot return it: with A, B and C open and an active C closing, B
        // becomes current.
        if (!next || next == child) {
            next = documents_.last();
        }
        current_form = next;
    } else {
        unload_the_toolbars();
        enable_buttons(false);
        current_form = this;
    }
    set_undo_buttons();
}
