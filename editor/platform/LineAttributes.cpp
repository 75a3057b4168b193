#include "LineAttributes.h"

#include <algorithm>
#include <cstring>

namespace {

// How far from the edit a place where the attributes join up again is looked for.
constexpr qsizetype kReach = 4096;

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

void copy(QCharAttributes* to, const QCharAttributes* from, qsizetype n) {
    std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(QCharAttributes));
}

} // namespace

void LineAttributes::keep(const QCharAttributes* attributes, qsizetype length) {
    kept_.assign(attributes, attributes + length + 1);
}

bool LineAttributes::carry(QStringView text, const std::vector<QUnicodeTools::ScriptItem>& scripts,
                           qsizetype at, qsizetype removed, qsizetype added,
                           QCharAttributes* out) const {
    const qsizetype length = text.size();
    const qsizetype delta = added - removed;
    if (!keptFor(length - delta) || at < 0 || at + added > length) {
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
    if ((from > 0 && !joinsUp(text, from)) || (to < length && !joinsUp(text, to))) {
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
    // The first letter of the pair keeps its own attributes (the read text begins there); from
    // the second on they are the ones read, and past the pair after the edit the kept ones.
    const qsizetype own = from > 0 ? 1 : 0;
    copy(out, kept_.data(), from + own);
    copy(out + from + own, read.data() + own, to - from - own);
    if (to < length) {
        copy(out + to, kept_.data() + to - delta, length + 1 - to);
    } else {
        out[length] = read[static_cast<std::size_t>(to - from)];
    }
    return true;
}
