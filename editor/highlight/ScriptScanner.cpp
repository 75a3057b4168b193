/*
 * Colours one line of script and leaves in the state what the next line needs to go on. scan()
 * builds a Pass, whose run() picks a handler by s_.inside; the handler adds its spans, updates the
 * state and returns the index to read next. code() takes one token or space at a time and enters
 * the comment, string and template handlers itself, while value() records whether a "/" that
 * follows may begin a regular expression. Setting stop_ at a "</script" ends the loop early. What
 * lives only in Pass, such as stop_ and afterDot_, starts afresh on each line.
 */
#include "ScriptScanner.h"

#include "highlight/CharClass.h"
#include "highlight/ElementEnd.h"
#include "highlight/EmbeddedReach.h"

#include <QLatin1StringView>
#include <algorithm>

using namespace CharClass;

namespace {

bool nameStart(char16_t c) {
    return letter(c) || c == u'_' || c == u'$' || c == u'\\';
}
bool nameChar(char16_t c) {
    return nameStart(c) || digit(c);
}

// 0: not a keyword; 1: a keyword after which a value follows (a "/" then begins a regular
// expression); 2: a keyword that is itself a value or ends a statement's head.
int keyword(QStringView word) {
    static const QLatin1StringView kBeforeValue[] = {
        QLatin1StringView("return"), QLatin1StringView("typeof"), QLatin1StringView("instanceof"),
        QLatin1StringView("in"),     QLatin1StringView("of"),     QLatin1StringView("new"),
        QLatin1StringView("delete"), QLatin1StringView("void"),   QLatin1StringView("throw"),
        QLatin1StringView("case"),   QLatin1StringView("do"),     QLatin1StringView("else"),
        QLatin1StringView("yield"),  QLatin1StringView("await")};
    static const QLatin1StringView kOthers[] = {
        QLatin1StringView("async"),    QLatin1StringView("break"),    QLatin1StringView("catch"),
        QLatin1StringView("class"),    QLatin1StringView("const"),    QLatin1StringView("continue"),
        QLatin1StringView("debugger"), QLatin1StringView("default"),  QLatin1StringView("export"),
        QLatin1StringView("extends"),  QLatin1StringView("false"),    QLatin1StringView("finally"),
        QLatin1StringView("for"),      QLatin1StringView("function"), QLatin1StringView("if"),
        QLatin1StringView("import"),   QLatin1StringView("let"),      QLatin1StringView("null"),
        QLatin1StringView("static"),   QLatin1StringView("super"),    QLatin1StringView("switch"),
        QLatin1StringView("this"),     QLatin1StringView("true"),     QLatin1StringView("try"),
        QLatin1StringView("var"),      QLatin1StringView("while"),    QLatin1StringView("with")};
    // The bounds are the lengths of the shortest and longest words in the two lists, such as "in"
    // and "instanceof"; a longer keyword added there would not be found until the 10 is raised.
    // Names that begin with "_", "$" or a backslash leave here too.
    if (word.size() < 2 || word.size() > 10 || !asciiLetter(word.front().unicode())) {
        return 0;
    }
    for (const QLatin1StringView k : kBeforeValue) {
        if (word == k) {
            return 1;
        }
    }
    for (const QLatin1StringView k : kOthers) {
        if (word == k) {
            return 2;
        }
    }
    return 0;
}

using State = ScriptScanner::State;
using Inside = State::Inside;

// One scan of one line.
class Pass {
public:
    Pass(QStringView line, State& s, std::vector<HighlightSpan>& spans)
        : line_(line), n_(line.size()), s_(s), spans_(spans) {}

    // Only code is tested for "</script" here, before each token; the other handlers look for it
    // as they go. A handler that returns the index it was given has set stop_, so the loop still
    // ends.
    qsizetype run(qsizetype i) {
        while (i < n_ && stop_ < 0) {
            switch (s_.inside) {
            case Inside::Comment:
                i = blockComment(i, i);
                break;
            case Inside::DoubleString:
            case Inside::SingleString:
                i = string(i, i);
                break;
            case Inside::Template:
                i = templateText(i, i);
                break;
            case Inside::PlainTemplate:
                i = plainTemplate(i, i);
                break;
            case Inside::Code:
                if (stopsAt(i)) {
                    stop_ = i;
                } else {
                    i = code(i);
                }
                break;
            }
        }
        return stop_ >= 0 ? stop_ : n_;
    }

private:
    // Reads line_[i] without a bounds test, so i must be below n_. Testing for "<" first spares
    // the longer comparison at other characters.
    bool stopsAt(qsizetype i) const {
        return line_[i] == u'<' && endsElement(line_, i, QLatin1StringView("script"));
    }
    // Gives 0 past the end, which is no digit, letter or sign, so lookahead such as at(j + 2) and
    // the loops in number() need no bounds test of their own.
    char16_t at(qsizetype i) const { return i < n_ ? line_[i].unicode() : 0; }
    void add(qsizetype start, qsizetype end, HighlightKind kind) {
        addSpan(spans_, static_cast<int>(start), static_cast<int>(end), kind);
    }
    // Called with true after something that can be divided, such as a name, a number or a closing
    // quote, and with false after an operator or a keyword like return.
    void value(bool isValue) {
        s_.regexAllowed = !isValue;
        seenToken_ = true;
    }

    // A comment to the end of the line (or of the script).
    qsizetype lineComment(qsizetype start) {
        qsizetype j = start;
        while (j < n_ && !stopsAt(j)) {
            ++j;
        }
        // s_.inside is left alone, so the line after the comment is read as code again.
        stop_ = j < n_ ? j : -1;
        add(start, j, HighlightKind::ScriptComment);
        return j;
    }

    qsizetype blockComment(qsizetype start, qsizetype j) {
        s_.inside = Inside::Comment;
        const EmbeddedReach r =
            EmbeddedReach::comment(line_, j, [this](qsizetype k) { return stopsAt(k); });
        return r.take(start, stop_, s_.inside, [this](qsizetype from, qsizetype to) {
            add(from, to, HighlightKind::ScriptComment);
        });
    }

    // s_.inside must already name the kind of string, since the closing quote is chosen from it;
    // code() sets it before calling.
    qsizetype string(qsizetype start, qsizetype j) {
        const char16_t q = s_.inside == Inside::DoubleString ? u'"' : u'\'';
        seenToken_ = true;
        const EmbeddedReach r =
            EmbeddedReach::string(line_, j, q, [this](qsizetype k) { return stopsAt(k); });
        if (r.ended()) {
            value(true);
        }
        return r.take(start, stop_, s_.inside, [this](qsizetype from, qsizetype to) {
            add(from, to, HighlightKind::ScriptString);
        });
    }

    // Needs s_.depth to be at least 1, as braces is indexed by depth - 1. It is entered at an
    // opening backquote, at the "}" that ends a substitution, and at the start of a line that
    // continues the text.
    qsizetype templateText(qsizetype start, qsizetype j) {
        s_.inside = Inside::Template;
        seenToken_ = true;
        for (; j < n_; ++j) {
            if (stopsAt(j)) {
                stop_ = j;
                break;
            }
            const char16_t c = line_[j].unicode();
            if (c == u'\\') {
                ++j;
            } else if (c == u'`') {
                add(start, j + 1, HighlightKind::ScriptTemplate);
                // Leaving the inner template uncovers the outer one's brace count, so code() goes
                // on in the outer substitution where it stood.
                --s_.depth;
                s_.inside = Inside::Code;
                value(true);
                return j + 1;
            } else if (c == u'$' && at(j + 1) == u'{') {
                add(start, j + 2, HighlightKind::ScriptTemplate);
                s_.braces[static_cast<std::size_t>(s_.depth - 1)] = 0;
                s_.inside = Inside::Code;
                value(false);
                return j + 2;
            }
        }
        // A backslash that ends the line moves j past n_: with n_ 2 and the backslash at 1, j
        // leaves the loop as 3 and is brought back to 2.
        j = std::min(j, n_);
        add(start, j, HighlightKind::ScriptTemplate);
        return j;
    }

    // Used once kMaxDepth templates are open. Depth does not change and "${" is plain text here,
    // so the closing backquote returns to the substitution of the third template.
    qsizetype plainTemplate(qsizetype start, qsizetype j) {
        s_.inside = Inside::PlainTemplate;
        seenToken_ = true;
        for (; j < n_; ++j) {
            if (stopsAt(j)) {
                stop_ = j;
                break;
            }
            if (line_[j] == u'\\') {
                ++j;
            } else if (line_[j] == u'`') {
                add(start, j + 1, HighlightKind::ScriptTemplate);
                s_.inside = Inside::Code;
                value(true);
                return j + 1;
            }
        }
        j = std::min(j, n_);
        add(start, j, HighlightKind::ScriptTemplate);
        return j;
    }

    // The end of the regular expression that a "/" at i begins, or -1 when it does not close
    // on this line.
    qsizetype regexEnd(qsizetype i) const {
        // Inside brackets a "/" does not end the expression: in "/[/]/g" the one at 2 is passed
        // over, the one at 4 closes, and the flag brings the result to 6.
        bool inClass = false;
        for (qsizetype j = i + 1; j < n_; ++j) {
            const char16_t c = line_[j].unicode();
            if (c == u'\\') {
                ++j;
            } else if (stopsAt(j)) {
                return -1;
            } else if (inClass) {
                inClass = c != u']';
            } else if (c == u'[') {
                inClass = true;
            } else if (c == u'/') {
                ++j;
                while (asciiLetter(at(j))) {
                    ++j;
                }
                return j;
            }
        }
        return -1;
    }

    qsizetype number(qsizetype i) {
        qsizetype j = i;
        // Setting bit 0x20 turns an upper-case ASCII letter into its lower case, so "0X" and "0x"
        // match alike.
        const char16_t radix = at(i + 1) | 0x20;
        if (at(i) == u'0' && (radix == u'x' || radix == u'o' || radix == u'b')) {
            j += 2;
            while (hexDigit(at(j)) || at(j) == u'_') {
                ++j;
            }
        } else {
            while (digit(at(j)) || at(j) == u'_') {
                ++j;
            }
            if (at(j) == u'.') {
                ++j;
                while (digit(at(j)) || at(j) == u'_') {
                    ++j;
                }
            }
            // An "e" belongs to the number only when digits follow, with or without a sign. In
            // "1e+5" the two characters skipped are "e" and "+", in "1e5" they are "e" and the
            // first digit; in "2em" the number is just "2".
            if ((at(j) | 0x20) == u'e' &&
                (digit(at(j + 1)) ||
                 ((at(j + 1) == u'+' || at(j + 1) == u'-') && digit(at(j + 2))))) {
                j += 2;
                while (digit(at(j)) || at(j) == u'_') {
                    ++j;
                }
            }
        }
        if (at(j) == u'n') {
            ++j;
        }
        add(i, j, HighlightKind::ScriptNumber);
        value(true);
        return j;
    }

    qsizetype code(qsizetype i) {
        const char16_t c = line_[i].unicode();
        const char16_t next = at(i + 1);
        // Kept across spaces, so a word after a dot is a property name even when it spells a
        // keyword: in "a.delete / 2" delete is not coloured and the "/" divides.
        const bool afterDot = afterDot_;
        afterDot_ = false;
        if (space(c)) {
            afterDot_ = afterDot;
            return i + 1;
        }
        if (c == u'/' && next == u'/') {
            return lineComment(i);
        }
        if (c == u'/' && next == u'*') {
            return blockComment(i, i + 2);
        }
        // The markers that hid scripts from old browsers are comments to the line's end.
        if ((c == u'<' && line_.sliced(i).startsWith(QLatin1StringView("<!--"))) ||
            (c == u'-' && !seenToken_ && line_.sliced(i).startsWith(QLatin1StringView("-->")))) {
            return lineComment(i);
        }
        if (c == u'/' && s_.regexAllowed && regexOnLine_) {
            const qsizetype end = regexEnd(i);
            if (end > 0) {
                add(i, end, HighlightKind::ScriptRegex);
                value(true);
                return end;
            }
            // Once a "/" fails to close, no later one on the line is tried: each character is
            // looked at a bounded number of times however the line is made.
            regexOnLine_ = false;
        }
        if (c == u'"' || c == u'\'') {
            s_.inside = c == u'"' ? Inside::DoubleString : Inside::SingleString;
            return string(i, i + 1);
        }
        if (c == u'`') {
            if (s_.depth < State::kMaxDepth) {
                ++s_.depth;
                return templateText(i, i + 1);
            }
            return plainTemplate(i, i + 1);
        }
        if (digit(c) || (c == u'.' && digit(next))) {
            return number(i);
        }
        if (nameStart(c)) {
            qsizetype j = i + 1;
            while (j < n_ && nameChar(line_[j].unicode())) {
                ++j;
            }
            const int k = afterDot ? 0 : keyword(line_.sliced(i, j - i));
            if (k != 0) {
                add(i, j, HighlightKind::ScriptKeyword);
            }
            value(k != 1);
            return j;
        }
        // In "${ {a} }" the count starts at 0, the inner "{" makes it 1 and the first "}" 0 again;
        // the second "}" finds 0 and returns to the template's text, coloured as part of it.
        if (s_.depth > 0) {
            std::uint8_t& open = s_.braces[static_cast<std::size_t>(s_.depth - 1)];
            if (c == u'{') {
                open = static_cast<std::uint8_t>(std::min<int>(open + 1, State::kMaxBraces));
            } else if (c == u'}' && open == 0) {
                return templateText(i, i + 1);
            } else if (c == u'}') {
                --open;
            }
        }
        afterDot_ = c == u'.';
        value(c == u')' || c == u']');
        return i + 1;
    }

    QStringView line_;
    qsizetype n_;
    State& s_;
    std::vector<HighlightSpan>& spans_;
    // Where "</script" was found, or -1 while the script goes on.
    qsizetype stop_ = -1;
    bool regexOnLine_ = true;
    // Whether a token came earlier on this line: "-->" is a comment only before the first one, so
    // "x-->0" stays a decrement and a comparison.
    bool seenToken_ = false;
    bool afterDot_ = false;
};

} // namespace

qsizetype ScriptScanner::scan(QStringView line, qsizetype from, State& s,
                              std::vector<HighlightSpan>& spans) {
    return Pass(line, s, spans).run(from);
}
