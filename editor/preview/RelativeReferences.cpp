/*
 * Scans a page's text once for attribute values, url(...) and @import, and stops at the first
 * relative reference. It does not parse the markup: hasRelative() finds the places, valueAt() cuts
 * out the value there and relative() judges it. The values are views into the caller's text, so
 * nothing is copied.
 */
#include "RelativeReferences.h"

#include <QList>
#include <QString>
#include <array>

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// With "-" and ":" counted as part of a name, "data-src" is read whole and does not match "src".
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

// The value that starts at from (after the "=" or "(" and any blanks): quoted, or up to a
// blank, ">" or, in url(...), ")".
QStringView valueAt(QStringView text, qsizetype from, bool inUrl) {
    while (from < text.size() && isSpace(text[from])) {
        ++from;
    }
    if (from >= text.size()) {
        return {};
    }
    const QChar quote = text[from];
    if (quote == u'"' || quote == u'\'') {
        // A quote that is never closed makes the value run to the end of the text.
        const qsizetype end = text.indexOf(quote, from + 1);
        return text.mid(from + 1, (end < 0 ? text.size() : end) - from - 1);
    }
    qsizetype end = from;
    while (end < text.size() && !isSpace(text[end]) && text[end] != u'>' &&
           !(inUrl && text[end] == u')')) {
        ++end;
    }
    return text.mid(from, end - from);
}

// Every candidate of a srcset value is a reference of its own.
bool anyRelativeCandidate(QStringView value) {
    // In "/b.png 2x, a.png 1x" the candidates are cut to "/b.png", which is not relative, and
    // "a.png", which is, so the result is true. An empty candidate, as after a trailing comma,
    // counts as not relative.
    for (QStringView candidate : value.split(u',')) {
        candidate = candidate.trimmed();
        qsizetype end = 0;
        while (end < candidate.size() && !isSpace(candidate[end])) {
            ++end;
        }
        if (RelativeReferences::relative(candidate.left(end))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool RelativeReferences::relative(QStringView value) {
    value = value.trimmed();
    // The "/" test also covers addresses that start with "//" and name a host.
    if (value.isEmpty() || value.startsWith(u'#') || value.startsWith(u'/')) {
        return false;
    }
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
    if (!value[0].isLetter() || value[0].unicode() > 0x7F) {
        return true;
    }
    // "mailto:x" reaches the ":" and is absolute. "img/a.png" stops at the "/", which no scheme
    // can contain, and is relative.
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u':') {
            return false;
        }
        if (!(c.unicode() < 0x80 &&
              (c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))) {
            return true;
        }
    }
    // No ":" was found at all, as in "index", so this is a plain file name.
    return true;
}

bool RelativeReferences::hasRelative(QStringView text) {
    static const std::array<QLatin1StringView, 7> kAttributes{
        QLatin1StringView("src"),        QLatin1StringView("href"),   QLatin1StringView("srcset"),
        QLatin1StringView("background"), QLatin1StringView("poster"), QLatin1StringView("data"),
        QLatin1StringView("action")};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The test i >= 3 keeps the look back at "url" inside the text.
        if (c == u'(' && i >= 3 && text.mid(i - 3, 3).compare(u"url", Qt::CaseInsensitive) == 0) {
            if (relative(valueAt(text, i + 1, true))) {
                return true;
            }
            continue;
        }
        if (c == u'@' && text.mid(i + 1, 6).compare(u"import", Qt::CaseInsensitive) == 0) {
            // The value starts 7 characters on, after "@" and "import". For @import url(...) the
            // loop goes on and meets the "(" itself.
            const QStringView value = valueAt(text, i + 7, false);
            // url(...) after @import is looked at as url(...).
            if (!value.startsWith(u"url(", Qt::CaseInsensitive) && relative(value)) {
                return true;
            }
            continue;
        }
        if (c != u'=' || i == 0) {
            continue;
        }
        // Works backwards from the "=": first over blanks, so that src = "a.png" is found too,
        // then over the name. With no name there, start equals end and no attribute matches.
        qsizetype end = i;
        while (end > 0 && isSpace(text[end - 1])) {
            --end;
        }
        qsizetype start = end;
        while (start > 0 && isNameChar(text[start - 1])) {
            --start;
        }
        const QStringView name = text.mid(start, end - start);
        for (QLatin1StringView attribute : kAttributes) {
            if (name.compare(attribute, Qt::CaseInsensitive) != 0) {
                continue;
            }
            const QStringView value = valueAt(text, i + 1, false);
            // A srcset holds a list, and judging it as one value would look only at how its first
            // candidate begins.
            if (attribute == QLatin1StringView("srcset") ? anyRelativeCandidate(value)
                                                         : relative(value)) {
                return true;
            }
        }
    }
    return false;
}
