/*
 * Finds the tag that holds a given quoted value and works out its text with new width and height,
 * leaving the caller's text unchanged. The tag's bounds are sought both ways from the value; then
 * width and height are handled in turn, each looked up in the tag as the previous edit left it.
 * Offsets into the tag count from its "<", while the returned place counts from the start of the
 * text.
 */
#include "SizeAttributes.h"

#include <QList>

namespace {

// end is one past the last character, so end - start is the length. A start of -1 means not found;
// an empty value such as width="" is found, with start equal to end.
struct Span {
    int start = -1;
    int end = -1;
};

// The value of a name="value" attribute, from its first to past its last character.
Span value_of(const QString& tag, const QString& wanted) {
    int i = 1;
    const int size = static_cast<int>(tag.size());
    while (i < size && !tag[i].isSpace() && tag[i] != QLatin1Char('>')) {
        ++i;
    }
    // Each round reads one attribute and steps over its value whole, so a width= inside a quoted
    // alt text is not taken for the attribute. Of duplicates the first is returned.
    while (i < size) {
        while (i < size && (tag[i].isSpace() || tag[i] == QLatin1Char('/'))) {
            ++i;
        }
        const int nameStart = i;
        while (i < size && !tag[i].isSpace() && tag[i] != QLatin1Char('=') &&
               tag[i] != QLatin1Char('>')) {
            ++i;
        }
        const QString name = tag.mid(nameStart, i - nameStart);
        // Only ">", a stray "=" or the end is left; going on would loop without advancing.
        if (name.isEmpty()) {
            break;
        }
        while (i < size && tag[i].isSpace()) {
            ++i;
        }
        if (i >= size || tag[i] != QLatin1Char('=')) {
            continue;
        }
        ++i;
        while (i < size && tag[i].isSpace()) {
            ++i;
        }
        Span value;
        if (i < size && (tag[i] == QLatin1Char('"') || tag[i] == QLatin1Char('\''))) {
            const QChar quote = tag[i];
            value.start = ++i;
            while (i < size && tag[i] != quote) {
                ++i;
            }
            value.end = i++;
        } else {
            value.start = i;
            while (i < size && !tag[i].isSpace() && tag[i] != QLatin1Char('>')) {
                ++i;
            }
            value.end = i;
        }
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// The tag's "<" before at and its ">" after, outside quoted values; -1 where there is none.
Span tag_around(const QString& text, int at) {
    Span tag;
    // Back from before the value's opening quote.
    bool quoted = false;
    // That quote is at at - 1, so at must be the value's first character, or inside and outside
    // would be swapped.
    for (int i = at - 2; i >= 0 && tag.start < 0; --i) {
        if (text[i] == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && text[i] == QLatin1Char('>')) {
            return {};
        } else if (!quoted && text[i] == QLatin1Char('<')) {
            tag.start = i;
        }
    }
    // On from inside the value.
    quoted = true;
    for (int i = at; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && text[i] == QLatin1Char('<')) {
            return {};
        } else if (!quoted && text[i] == QLatin1Char('>')) {
            tag.end = i + 1;
            break;
        }
    }
    return tag.start >= 0 && tag.end >= 0 ? tag : Span{};
}

} // namespace

std::optional<SizeAttributes::Resized> SizeAttributes::resized(const QString& text, int at,
                                                               QSize size) {
    const Span place = tag_around(text, at);
    if (place.start < 0) {
        return std::nullopt;
    }
    Resized r{place.start, place.end - place.start, text.mid(place.start, place.end - place.start),
              0};
    const int inside = at - place.start;
    const std::pair<QString, int> sides[] = {{QStringLiteral("width"), size.width()},
                                             {QStringLiteral("height"), size.height()}};
    for (const auto& [name, pixels] : sides) {
        const QString number = QString::number(pixels);
        const Span value = value_of(r.tag, name);
        if (value.start >= 0) {
            r.tag.replace(value.start, value.end - value.start, number);
            // Only an edit in front of the value moves it. In <img width="5" src="a.gif"> the src
            // value is at 20; a width of 120 replaces one digit at 12 by three, so shift becomes
            // 2.
            if (value.start < inside + r.shift) {
                r.shift += static_cast<int>(number.size()) - (value.end - value.start);
            }
            continue;
        }
        // New attributes go before the closing ">" or "/>" and the blanks ahead of it, thus behind
        // the value at at, and shift stays. <img src="a.gif" /> has 19 characters: end goes from
        // 17 to 16, and the "/" keeps its blank.
        int end = static_cast<int>(r.tag.size()) - (r.tag.endsWith(QLatin1String("/>")) ? 2 : 1);
        while (end > 0 && r.tag[end - 1].isSpace()) {
            --end;
        }
        r.tag.insert(end,
                     QLatin1Char(' ') + name + QStringLiteral("=\"") + number + QLatin1Char('"'));
    }
    return r;
}
