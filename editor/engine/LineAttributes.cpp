#include "LineAttributes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kReach = LineAttributes::kReach;

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Between two ASCII letters nothing said before them matters any more: no line break and no
// grapheme joins across such a pair, and every rule starts afresh after it. The attributes from
// the second letter on are those a text beginning at the first letter has.
bool joinsUp(QStringView text, qsizetype at) {
    return isAsciiLetter(text[at - 1]) && isAsciiLetter(text[at]);
}

// Two visible ASCII characters: no grapheme joins across them, though a line break between them
// can depend on what came before.
bool meets(QStringView text, qsizetype at) {
    const auto visible = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
    return visible(text[at - 1]) && visible(text[at]);
}

void copy(QCharAttributes* to, const QCharAttributes* from, qsizetype n) {
    std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(QCharAttributes));
}

} // namespace

bool LineAttributes::carry(QStringView text, const std::vector<QUnicodeTools::ScriptItem>& scripts,
                           qsizetype at, qsizetype removed, qsizetype added,
                           QCharAttributes* attributes) {
    const qsizetype length = text.size();
    const qsizetype delta = added - removed;
    if (at < 0 || removed < 0 || at + added > length) {
        return false;
    }
    // The text is read again from a pair of letters before the edit to one after it (or from
    // its start, to its end).
    qsizetype from = at - 1;
    while (from > 0 && from > at - kReach && !joinsUp(text, from)) {
        --from;
    }
    from = std::max<qsizetype>(from, 0);
    qsizetype to = at + added + 1;
    while (to < length && to < at + added + kReach && !joinsUp(text, to)) {
        ++to;
    }
    to = std::min(to, length);
    if (from > 0 && !joinsUp(text, from)) {
        from = at - 1;
        while (from > 0 && from > at - kReach && !meets(text, from)) {
            --from;
        }
    }
    if (to < length && !joinsUp(text, to)) {
        to = at + added + 1;
        while (to < length && to < at + added + kReach && !meets(text, to)) {
            ++to;
        }
    }
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, length);
    if ((from > 0 && !meets(text, from)) || (to < length && !meets(text, to))) {
        return false;
    }

    std::vector<QUnicodeTools::ScriptItem> part;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const qsizetype end = i + 1 < scripts.size() ? scripts[i + 1].position : length;
        if (end > from && scripts[i].position < to) {
            part.push_back({std::max<qsizetype>(0, scripts[i].position - from), scripts[i].script});
        }
    }
    std::vector<QCharAttributes> read(static_cast<std::size_t>(to - from + 1));
    QUnicodeTools::initCharAttributes(text.sliced(from, to - from), part.data(),
                                      static_cast<qsizetype>(part.size()), read.data(), kOptions);
    // Before the pair ahead of the edit the attributes stay; the first letter of the pair keeps
    // its own too (the read text begins there); from the second on they are the ones read, and
    // past the pair after the edit those of the text after it, moved by the edit's length.
    const qsizetype own = from > 0 ? 1 : 0;
    std::memmove(attributes + at + added, attributes + at + removed,
                 static_cast<std::size_t>(length - delta + 1 - at - removed) *
                     sizeof(QCharAttributes));
    copy(attributes + from + own, read.data() + own, to - from - own);
    if (to == length) {
        attributes[length] = read[static_cast<std::size_t>(to - from)];
    }
    return true;
}

void LineAttributes::breakLongRuns(QCharAttributes* attributes, qsizetype length, qsizetype from,
                                   qsizetype to) {
    from = std::clamp<qsizetype>(from, 0, length);
    to = std::clamp<qsizetype>(to, from, length);
    // Runs already made breakable end at once, so that an edit's runs are found in the time of
    // the text around it.
    qsizetype start = from;
    while (start > 0 && !attributes[start].lineBreak) {
        --start;
    }
    qsizetype end = start;
    do {
        start = end;
        end = start + 1;
        while (end < length && !attributes[end].lineBreak) {
            ++end;
        }
        if (end - start > kLongRun) {
            for (qsizetype i = start + 1; i < end; ++i) {
                attributes[i].lineBreak = attributes[i].graphemeBoundary;
            }
        }
    } while (end < to);
}
