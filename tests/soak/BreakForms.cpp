/*
 * Splits a text into lines with the break after each, and files each break under the pair of lines
 * around it. The constructor builds this table from the file as read; changed splits the saved
 * text the same way and looks its pairs up. A pair that the table lacks gives no finding.
 */
#include "BreakForms.h"

#include <QSet>

namespace {
QString named(const QString& brk) {
    return brk == QLatin1String("\r\n") ? QStringLiteral("CR LF")
           : brk == QLatin1String("\r") ? QStringLiteral("CR")
                                        : QStringLiteral("LF");
}
} // namespace

QList<BreakForms::Line> BreakForms::lines(const QString& fileText) {
    QList<Line> list;
    QString text;
    for (qsizetype i = 0; i < fileText.size(); ++i) {
        const QChar c = fileText.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            QString brk(c);
            // CR LF is taken as one break, so "a\r\nb" gives two lines and not three.
            if (c == QLatin1Char('\r') && i + 1 < fileText.size() &&
                fileText.at(i + 1) == QLatin1Char('\n')) {
                brk += QLatin1Char('\n');
                ++i;
            }
            list.append({text, brk});
            text.clear();
        } else {
            text += c;
        }
    }
    // The rest after the last break is a line even when empty: "a\n" gives "a" and "". It has no
    // break, so the loops over pairs stop one short.
    list.append({text, QString()});
    return list;
}

QString BreakForms::key(const QString& line, const QString& next) {
    // The null character keeps "ab" before "c" apart from "a" before "bc".
    return line + QChar(0) + next;
}

BreakForms::BreakForms(const QString& fileText) {
    const QList<Line> all = lines(fileText);
    QSet<QString> mixed;
    for (qsizetype i = 0; i + 1 < all.size(); ++i) {
        const QString k = key(all[i].text, all[i + 1].text);
        const auto seen = breaks_.constFind(k);
        if (seen != breaks_.constEnd() && *seen != all[i].brk) {
            // Only noted here and removed after the loop: removed at once, a pair seen with LF, CR
            // LF and LF again would come back as if it were certain.
            mixed.insert(k);
        }
        breaks_.insert(k, all[i].brk);
    }
    for (const QString& k : mixed) {
        breaks_.remove(k);
    }
}

QStringList BreakForms::changed(const QString& saved, const QSet<QString>& edited) const {
    QStringList found;
    const QList<Line> all = lines(saved);
    for (qsizetype i = 0; i + 1 < all.size(); ++i) {
        if (edited.contains(all[i].text) || edited.contains(all[i + 1].text)) {
            continue;
        }
        const auto was = breaks_.constFind(key(all[i].text, all[i + 1].text));
        if (was != breaks_.constEnd() && *was != all[i].brk) {
            found << QStringLiteral("line %1 \"%2\" ended in %3 and was saved with %4")
                         .arg(i + 1)
                         .arg(all[i].text.left(60), named(*was), named(all[i].brk));
        }
    }
    return found;
}
