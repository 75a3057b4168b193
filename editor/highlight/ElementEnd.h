#pragma once

#include <QLatin1StringView>
#include <QStringView>

// Whether line[at] begins the end tag of a raw-text element: "</" + name in any letter case,
// followed by white space, "/", ">" or the line's end. A browser ends a script or style
// element there whatever the script or style sheet was in the middle of.
inline bool endsElement(QStringView line, qsizetype at, QLatin1StringView name) {
    const qsizetype after = at + 2 + name.size();
    if (after > line.size() || line[at] != u'<' || line[at + 1] != u'/' ||
        line.sliced(at + 2, name.size()).compare(name, Qt::CaseInsensitive) != 0) {
        return false;
    }
    if (after == line.size()) {
        return true;
    }
    const char16_t c = line[after].unicode();
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\r' || c == u'/' || c == u'>';
}
