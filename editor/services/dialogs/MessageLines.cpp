#include "MessageLines.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Fills lines word by word up to `target` wide; a word wider than that stands on its own line.
QStringList fill(const QStringList& words, const QFontMetrics& metrics, int target) {
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > target) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

// One line of the text, broken into as few lines as fit within `widest`, all about as wide.
QStringList balanced(const QString& line, const QFontMetrics& metrics, int widest) {
    const int natural = metrics.horizontalAdvance(line);
    if (natural <= widest) {
        return {line};
    }
    const QStringList words = line.split(QLatin1Char(' '));
    const qsizetype fewest = fill(words, metrics, widest).size();
    // The narrowest width that needs no more lines than the widest one does.
    const int step = std::max(1, metrics.averageCharWidth());
    for (int target = natural / static_cast<int>(fewest); target < widest; target += step) {
        const QStringList lines = fill(words, metrics, target);
        if (lines.size() <= fewest) {
            return lines;
        }
    }
    return fill(words, metrics, widest);
}

} // namespace

QString MessageLines::wrapped(const QString& text, const QFontMetrics& metrics, int widest) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        out << balanced(line, metrics, widest);
    }
    return out.join(QLatin1Char('\n'));
}

int MessageLines::width(const QString& text, const QFontMetrics& metrics) {
    // Glyphs are placed at fractions of a pixel: a line measured in whole pixels can be a
    // little wider than that, and would lose its last word to a line of its own.
    const QFontMetricsF exact(metrics);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, exact.horizontalAdvance(line));
    }
    return static_cast<int>(std::ceil(widest)) + 1;
}
