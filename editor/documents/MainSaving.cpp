/*
 * Writes documents to disk under their own or a newly chosen name. do_save and do_saveas both go
 * through write_document, which tells the user of a failure and returns false; the change mark is
 * cleared only after it returns true. save_all_changed runs do_save on the changed documents by
 * making each one current in turn.
 */
#include "documents/Child.h"
#include "documents/DocumentFile.h"
#include "documents/PathNames.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"

#include <QFileInfo>
#include <QMdiSubWindow>

bool Main::write_document(Child& doc, const QString& path) {
    const DocumentFile::WriteResult result =
        DocumentFile::write(path, doc.RTB1->fileText(), doc.encoding);
    if (!result.ok) {
        // The author must not believe the file saved: say which file and why.
        ui_.message(QStringLiteral("Unable to save ") + path + QStringLiteral(":\n") + result.error,
                    QStringLiteral("File Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
        return false;
    }
    // The file is already written at this point, so the change of encoding is only announced and
    // the save still counts as done.
    if (result.switchedToUtf8) {
        ui_.message(QStringLiteral("Some characters of ") + path +
                        QStringLiteral(" cannot be written in the Windows-1252 encoding the "
                                       "file was read in, so it has been saved as UTF-8."),
                    QStringLiteral("Save File"), Ui::Icon::Information, Ui::Buttons::Ok);
    }
    return true;
}

// Returns -1 when the text was written and 0 when it was not, which includes a cancelled dialog
// and having no document.
int Main::do_save() {
    Child* doc = current_child();
    if (!doc) {
        return 0;
    }
    // A document that has no file yet needs a name first; false makes do_saveas ask before it
    // replaces an existing file.
    if (doc->noname) {
        return do_saveas(false) ? -1 : 0;
    }
    const bool written = write_document(*doc, doc->filename);
    if (written) {
        doc->datachanged = false;
    }
    do_status(0);
    test_refocus();
    process_recent(doc->filename);
    return written ? -1 : 0;
}

bool Main::do_saveas(bool ok_to_overwrite) {
    Child* doc = current_child();
    if (!doc) {
        return false;
    }
    bool saved = false;
    const auto choice = ui_.saveFile(
        {QStringLiteral("Save File"), PathNames::kFilter, doc->pathname, doc->filename, filteridx});
    if (choice && !choice->path.isEmpty()) {
        const QString name = choice->path;
        bool go = true;
        // Only Yes goes on to the write: No and Cancel both leave the file and the document's name
        // as they are.
        if (!ok_to_overwrite && QFileInfo::exists(name)) {
            go = ui_.message(QStringLiteral("File ") + name +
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
            process_recent(doc->filename);
            saved = true;
        }
    }
    if (saved) {
        doc->datachanged = false;
        doc->noname = false;
    }
    // Forced, because the name can change while the mark does not: an unchanged "a.htm" saved as
    // "b.htm" still needs a new caption.
    do_status(1);
    test_refocus();
    return saved;
}

void Main::save_all_changed() {
    QWidget* remembered = current_form;
    // Looping over a copy keeps the iteration valid should documents_ change while do_save has a
    // dialog open.
    const QList<Child*> docs = documents_;
    for (Child* doc : docs) {
        if (doc->datachanged) {
            // do_save takes no document but works on the current one. Its result is not looked at,
            // so a failed or cancelled save does not stop the others.
            current_form = doc;
            do_save();
        }
    }
    // Each do_save moved the focus to its own document; this and test_refocus bring back the one
    // the user was in.
    current_form = remembered;
    test_refocus();
}
