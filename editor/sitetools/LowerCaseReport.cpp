/*
 * Turns the report's lists into one text: a group with entries becomes a part with a heading and a
 * line per entry, and a group without entries adds nothing.
 */
#include "LowerCaseReport.h"

// Renames and things left undone decide this; the two lists of changed pages are not consulted.
bool LowerCaseReport::empty() const {
    return renamed.empty() && !warns();
}

bool LowerCaseReport::warns() const {
    return !left_alone.empty() || !unchanged.empty();
}

QString LowerCaseReport::text() const {
    QStringList parts;
    if (!renamed.empty()) {
        QString part = QStringLiteral("These files were renamed:");
        for (const LowerCaseNames::Renamed& r : renamed) {
            part += QLatin1Char('\n') + r.from + QStringLiteral(" to ") + r.to;
        }
        parts << part;
    }
    // One heading serves both lists, pages on disk first. Its "them" means the files of the part
    // above, so this part has to follow the renames.
    if (!changed_on_disk.isEmpty() || !changed_open.isEmpty()) {
        QString part = QStringLiteral("References to them were changed in these pages:");
        for (const QString& page : changed_on_disk) {
            part += QLatin1Char('\n') + page;
        }
        for (const QString& page : changed_open) {
            part += QLatin1Char('\n') + page + QStringLiteral(" (open, not saved yet)");
        }
        parts << part;
    }
    if (!left_alone.empty()) {
        QString part = QStringLiteral("These files keep their names:");
        for (const LowerCaseNames::LeftAlone& l : left_alone) {
            part += QLatin1Char('\n') + l.name + QStringLiteral(": ") + l.reason;
        }
        parts << part;
    }
    if (!unchanged.empty()) {
        QString part = QStringLiteral("These pages keep their old references:");
        for (const PageReferences::Unchanged& u : unchanged) {
            part += QLatin1Char('\n') + u.name + QStringLiteral(": ") + u.reason;
        }
        parts << part;
    }
    // The blank line stands between parts only: a single part ends without one, and no parts give
    // an empty text.
    return parts.join(QStringLiteral("\n\n"));
}
