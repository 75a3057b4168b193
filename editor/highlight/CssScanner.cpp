/*
 * Colours style sheet text one line at a time, adding spans and carrying what is still open to the
 * next line in State. scan makes a Pass for the line; its run loop picks comment, string or code
 * by State's inside, and each returns the index to go on from. Without a quote the text is a style
 * element and ends at its closing tag; with one it is an attribute value, which starts among
 * declarations and ends at that quote. Lines must be scanned in order, since each starts from the
 * state the last one left.
 */
#include "CssScanner.h"

#include "highlight/CharClass.h"
#include "highlight/ElementEnd.h"
#include "highlight/EmbeddedReach.h"

#include <QLatin1StringView>

using namespace CharClass;

namespace {

bool nameStart(char16_t c) {
    return letter(c) || c == u'_';
}
bool nameChar(char16_t c) {
    return nameStart(c) || digit(c) || c == u'-';
}

// The at-rules whose block holds rules rather than declarations.
bool groupsRules(QStringView name) {
    static const QLatin1StringView kGrouping[] = {
        QLatin1StringView("media"),     QLatin1StringView("supports"),
        QLatin1StringView("document"),  QLatin1StringView("-moz-document"),
        QLatin1StringView("container"), QLatin1StringView("layer"),
        QLatin1StringView("scope"),     QLatin1StringView("starting-style")};
    for (const QLatin1StringView g : kGrouping) {
        // The name comes without its "@". One not listed, such as "font-face", opens a block of
        // declarations.
        if (name.compare(g, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

using State = CssScanner::State;
using Inside = State::Inside;

// One scan of one line.
class Pass {
public:
    Pass(QStringView line, State& s, std::vector<HighlightSpan>& spans, QChar quote)
        : line_(line), n_(line.size()), s_(s), spans_(spans), quote_(quote.unicode()) {}

    // Returns where the style text ends: the index of the closing tag or quote, or the line's
    // length when it goes on.
    qsizetype run(qsizetype i) {
        plainFrom_ = i;
        while (i < n_ && stop_ < 0) {
            switch (s_.inside) {
            case Inside::Comment:
                i = comment(i, i);
                break;
            case Inside::DoubleString:
            case Inside::SingleString:
                i = string(i, i);
                break;
            case Inside::Code:
                // Tested before code sees the character, so the attribute's own quote ends the
                // value instead of opening a string.
                if (stopsAt(i)) {
                    stop_ = i;
                } else {
                    i = code(i);
                }
                break;
            }
        }
        const qsizetype end = stop_ >= 0 ? stop_ : n_;
        // In an attribute the text between coloured spans is painted as value; this paints what is
        // left after the last one.
        if (quote_ != 0) {
            addSpan(spans_, static_cast<int>(plainFrom_), static_cast<int>(end),
                    HighlightKind::AttributeValue);
        }
        return end;
    }

private:
    // Also handed to the comment and string searches, so the end of the style text is looked for
    // inside those too.
    bool stopsAt(qsizetype i) const {
        return quote_ != 0 ? line_[i] == quote_
                           : line_[i] == u'<' && endsElement(line_, i, QLatin1StringView("style"));
    }
    bool declarations() const {
        // Bit depth - 1 of ruleBlocks is set when the block at that depth holds rules. In "@media
        // print { a {" the bits are 1: at depth 1 rules are expected, at depth 2 the bit is 0 and
        // declarations are.
        return s_.depth == 0 ? quote_ != 0 : (s_.ruleBlocks >> (s_.depth - 1) & 1) == 0;
    }
    // Gives 0 past the end, which is in no character class, so callers can look ahead without a
    // check.
    char16_t at(qsizetype i) const { return i < n_ ? line_[i].unicode() : 0; }
    // Calls must come from left to right, because the gap before each span is filled from
    // plainFrom_.
    void add(qsizetype start, qsizetype end, HighlightKind kind) {
        if (quote_ != 0) {
            addSpan(spans_, static_cast<int>(plainFrom_), static_cast<int>(start),
                    HighlightKind::AttributeValue);
            plainFrom_ = end;
        }
        addSpan(spans_, static_cast<int>(start), static_cast<int>(end), kind);
    }
    // Run after the block's bit is written, since it clears the groupPrelude that the bit is taken
    // from.
    void declarationEnds() {
        s_.inValue = false;
        s_.groupPrelude = false;
        s_.expectProperty = declarations();
    }

    // start is where the colour begins and j where the search does. A comment opened on this line
    // passes i and i + 2, past its opening mark; one carried over passes i twice.
    qsizetype comment(qsizetype start, qsizetype j) {
        s_.inside = Inside::Comment;
        const EmbeddedReach r =
            EmbeddedReach::comment(line_, j, [this](qsizetype k) { return stopsAt(k); });
        return r.take(start, stop_, s_.inside, [this](qsizetype from, qsizetype to) {
            add(from, to, HighlightKind::CssComment);
        });
    }

    qsizetype string(qsizetype start, qsizetype j) {
        const char16_t q = s_.inside == Inside::DoubleString ? u'"' : u'\'';
        const EmbeddedReach r =
            EmbeddedReach::string(line_, j, q, [this](qsizetype k) { return stopsAt(k); });
        return r.take(start, stop_, s_.inside, [this](qsizetype from, qsizetype to) {
            add(from, to, HighlightKind::CssString);
        });
    }

    qsizetype name(qsizetype j) const {
        while (j < n_ && (nameChar(line_[j].unicode()) || line_[j] == u'\\')) {
            // An escape takes the next character with it, whatever it is. A backslash at the end
            // of the line would step past it, hence the min below.
            j += line_[j] == u'\\' ? 2 : 1;
        }
        return std::min(j, n_);
    }

    qsizetype number(qsizetype i) {
        qsizetype j = i;
        if (at(j) == u'+' || at(j) == u'-') {
            ++j;
        }
        while (digit(at(j))) {
            ++j;
        }
        if (at(j) == u'.' && digit(at(j + 1))) {
            j += 2;
            while (digit(at(j))) {
                ++j;
            }
        }
        // An "e" is an exponent only if digits follow: "1e3" is read whole here, while in "2em"
        // the "e" is left to the unit below.
        if ((at(j) == u'e' || at(j) == u'E') &&
            (digit(at(j + 1)) || ((at(j + 1) == u'+' || at(j + 1) == u'-') && digit(at(j + 2))))) {
            j += 2;
            while (digit(at(j))) {
                ++j;
            }
        }
        if (at(j) == u'%') {
            ++j;
        } else if (nameStart(at(j))) {
            j = name(j);
        }
        add(i, j, HighlightKind::CssNumber);
        s_.expectProperty = false;
        return j;
    }

    qsizetype code(qsizetype i) {
        const char16_t c = line_[i].unicode();
        const char16_t next = at(i + 1);
        if (space(c)) {
            return i + 1;
        }
        if (c == u'/' && next == u'*') {
            return comment(i, i + 2);
        }
        if (c == u'"' || c == u'\'') {
            s_.inside = c == u'"' ? Inside::DoubleString : Inside::SingleString;
            return string(i, i + 1);
        }
        // The markers that hid style sheets from old browsers.
        if (c == u'<' && line_.sliced(i).startsWith(QLatin1StringView("<!--"))) {
            add(i, i + 4, HighlightKind::CssComment);
            return i + 4;
        }
        if (c == u'-' && line_.sliced(i).startsWith(QLatin1StringView("-->"))) {
            add(i, i + 3, HighlightKind::CssComment);
            return i + 3;
        }
        if (c == u'@' && (nameStart(next) || next == u'-')) {
            const qsizetype j = name(i + 1);
            add(i, j, HighlightKind::CssAtRule);
            // Remembered until the next brace or semicolon, so that the opening brace knows what
            // its block holds.
            s_.groupPrelude = groupsRules(line_.sliced(i + 1, j - i - 1));
            s_.expectProperty = false;
            return j;
        }
        switch (c) {
        case u'{':
            if (s_.depth < State::kMaxDepth) {
                ++s_.depth;
                const auto bit = static_cast<std::uint8_t>(1u << (s_.depth - 1));
                // The bit is cleared as well as set, because an earlier block at the same depth
                // may have left it on.
                s_.ruleBlocks = s_.groupPrelude ? s_.ruleBlocks | bit : s_.ruleBlocks & ~bit;
            }
            declarationEnds();
            return i + 1;
        case u'}':
            // A stray closing brace leaves the depth at 0.
            s_.depth = std::max(0, s_.depth - 1);
            declarationEnds();
            return i + 1;
        case u';':
            declarationEnds();
            return i + 1;
        case u':':
            // Only the first colon of a declaration starts its value. Where rules are expected, as
            // in "a:hover", a colon changes nothing.
            if (declarations() && !s_.inValue) {
                s_.inValue = true;
                s_.expectProperty = false;
            }
            return i + 1;
        case u'#': {
            qsizetype j = i + 1;
            while (hexDigit(at(j))) {
                ++j;
            }
            const qsizetype digits = j - i - 1;
            // "#fff" in a value is a colour. "#facet" is not: its 4 hex digits are followed by a
            // letter. Outside a value even "#fff" is a name.
            if (declarations() && s_.inValue &&
                (digits == 3 || digits == 4 || digits == 6 || digits == 8) && !nameChar(at(j))) {
                add(i, j, HighlightKind::CssColour);
                return j;
            }
            return name(i + 1);
        }
        default:
            break;
        }
        // Tried before names, since a sign may start either: "-.5" is a number, "-moz" a name.
        if (digit(c) || (c == u'.' && digit(next)) ||
            ((c == u'+' || c == u'-') && (digit(next) || (next == u'.' && digit(at(i + 2)))))) {
            return number(i);
        }
        if (nameStart(c) || c == u'\\' || (c == u'-' && (nameStart(next) || next == u'-'))) {
            // A leading backslash is left for name to see, so that it skips the escaped character
            // too.
            const qsizetype j = name(c == u'\\' ? i : i + 1);
            // A name is a property only if a colon follows on the same line, spaces allowed. The
            // flag drops either way, so later words of the declaration are not tested.
            if (s_.expectProperty && declarations()) {
                qsizetype k = j;
                while (k < n_ && space(line_[k].unicode())) {
                    ++k;
                }
                if (at(k) == u':') {
                    add(i, j, HighlightKind::CssProperty);
                }
            }
            s_.expectProperty = false;
            return j;
        }
        // Any other character is passed over uncoloured; moving on by one keeps the loop in run
        // going.
        return i + 1;
    }

    QStringView line_;
    qsizetype n_;
    State& s_;
    std::vector<HighlightSpan>& spans_;
    char16_t quote_;
    qsizetype plainFrom_ = 0;
    qsizetype stop_ = -1;
};

} // namespace

qsizetype CssScanner::scan(QStringView line, qsizetype from, State& s,
                           std::vector<HighlightSpan>& spans, QChar quote) {
    return Pass(line, s, spans, quote).run(from);
}
