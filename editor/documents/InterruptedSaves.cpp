/*
 * Goes through the leftover rescue copies and settles them one at a time. An unreadable copy is
 * reported and kept, one whose text already stands in its target is dropped without a question,
 * and the rest are put to the user. A restored copy is dropped only after FileBytes::write has
 * reported no error, so a failed restore loses nothing.
 */
#include "InterruptedSaves.h"

#include "services/dialogs/Ui.h"
#include "services/files/FileBytes.h"
#include "services/files/RescueCopy.h"

#include <QFileInfo>

namespace {

// Whether the file already holds the text: a copy whose removal the crash came before.
bool holds(const QString& path, const QByteArray& text) {
    // Comparing sizes first spares reading a file that cannot match. QFileInfo gives 0 for a
    // missing file, so with an empty text the answer rests on the read below.
    if (QFileInfo(path).size() != text.size()) {
        return false;
    }
    QByteArray bytes;
    return FileBytes::read(path, bytes).isEmpty() && bytes == text;
}

void offerOne(Ui& ui, RescueCopy& copy) {
    const QString target = copy.target();
    const QString title = QStringLiteral("Interrupted Save");
    QByteArray text;
    // An empty error string means success, here and in the FileBytes calls.
    if (const QString error = copy.read(text); !error.isEmpty()) {
        ui.message(QStringLiteral("An interrupted save of ") + target +
                       QStringLiteral(" was found but cannot be read:\n") + error +
                       QStringLiteral("\nIt is kept in ") + RescueCopy::folder() + QLatin1Char('.'),
                   title, Ui::Icon::Warning, Ui::Buttons::Ok);
        return;
    }
    if (holds(target, text)) {
        copy.drop();
        return;
    }
    if (ui.message(QStringLiteral("An interrupted save of ") + target +
                       QStringLiteral(" was found. Restore it?"),
                   title, Ui::Icon::Question, Ui::Buttons::YesNo) == Ui::Answer::Yes) {
        // Written as any save is, so a restore cut short leaves a copy again.
        if (const QString error = FileBytes::write(target, text); !error.isEmpty()) {
            ui.message(QStringLiteral("Unable to restore ") + target + QStringLiteral(":\n") +
                           error + QStringLiteral("\nThe interrupted save is kept in ") +
                           RescueCopy::folder() +
                           QStringLiteral(" and offered again at the next start."),
                       QStringLiteral("File Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
            return;
        }
        copy.drop();
        return;
    }
    // Declining the restore is not taken as consent to discard: only a Yes to this second question
    // drops the copy.
    if (ui.message(QStringLiteral("The interrupted save of ") + target +
                       QStringLiteral(" is kept and offered again at the next start. Discard it "
                                      "instead?"),
                   title, Ui::Icon::Question, Ui::Buttons::YesNo) == Ui::Answer::Yes) {
        copy.drop();
    }
}

} // namespace

void InterruptedSaves::offer(Ui& ui) {
    for (RescueCopy& copy : RescueCopy::leftOver()) {
        offerOne(ui, copy);
    }
}
