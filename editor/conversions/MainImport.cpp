#include "conversions/DropReader.h"
#include "documents/Child.h"
#include "longrun/LongRun.h"
#include "services/dialogs/Ui.h"
#include "services/files/FileBytes.h"
#include "shell/Main.h"
#include "textcontrol/RichEdit.h"
#include "textcontrol/RichTextBox.h"

#include <algorithm>

// File > Import: an RTF file goes in at the caret of the current document, selected, and is
// converted at once.

void Main::import_rtf(const QString& title, int kind) {
    Child* doc = current_child();
    if (files_open <= 0 || !doc || long_run_->running()) {
        return;
    }
    const QString path =
        locate_file(title, QStringLiteral("Rich Text Format Files (*.rtf)|*.rtf"), QString(), 0);
    if (path.isEmpty()) {
        return;
    }
    // Read whole before anything changes: a file that cannot be read leaves the document as it
    // was, without an undo step.
    QByteArray bytes;
    if (const QString error = FileBytes::read(path, bytes); !error.isEmpty()) {
        ui_.message(QStringLiteral("Cannot import ") + path + QStringLiteral(":\n") + error, title,
                    Ui::Icon::Warning, Ui::Buttons::Ok);
        return;
    }
    const FormattedText text = DropReader::rtfOrPlain(bytes);
    // A file without text inserts nothing, and nothing is converted: with no selection, the
    // converters would take the whole document.
    if (std::all_of(text.cbegin(), text.cend(),
                    [](const FormattedRun& r) { return r.text.isEmpty(); })) {
        return;
    }
    undo_push();
    RichTextBox* rtb = doc->RTB1;
    // The import goes in at the caret and never replaces selected text.
    const int p = rtb->selStart();
    rtb->setSelStart(p);
    const int after = RichEdit::insert(*rtb, text);
    rtb->setSelStart(p);
    rtb->setSelLength(after - p);
    convert(kind);
}
