/*
 * Colours one line by handing the current position to the handler for the current markup, which
 * adds spans, changes the state where markup begins or ends, and returns where to go on. Plain
 * text is skipped up to a "<" or "&"; a "<" may open a comment, declaration or tag, and a script
 * or style start tag hands the line to the embedded scanner until its end tag. Whatever is open at
 * the line's end stays in the state, so the next line enters the same handler at its first
 * character.
 */
#include "HtmlScanner.h"

#include "highlight/CharClass.h"

#include <QLatin1StringView>

using namespace CharClass;

namespace {

using Markup = ScanState::Markup;
using InTag = ScanState::InTag;
using Element = ScanState::Element;

// One scan of one line.
class Pass {
public:
    Pass(QStringView line, ScanState& s, std::vector<HighlightSpan>& spans)
        : line_(line), n_(line.size()), s_(s), spans_(spans) {}

    // An empty line skips the loop and keeps its markup. A handler may return the position it was
    // given only if it has changed the state, as tag() does after a name without a value;
    // otherwise the loop would not end.
    void run() {
        qsizetype i = 0;
        while (i < n_) {
            switch (s_.markup) {
            case Markup::Text:
                i = text(i);
                break;
            case Markup::Comment:
                i = comment(i, i);
                break;
            case Markup::Bogus:
                i = toClose(i, i, HighlightKind::Comment);
                break;
            case Markup::Doctype:
                i = toClose(i, i, HighlightKind::Doctype);
                break;
            case Markup::Instruction:
                i = toClose(i, i, HighlightKind::Instruction);
                break;
            case Markup::CData:
                i = cdata(i, i);
                break;
            case Markup::Tag:
                i = tag(i);
                break;
            case Markup::Script:
                i = ScriptScanner::scan(line_, i, s_.script, spans_);
                if (i < n_) {
                    s_.markup = Markup::Text;
                }
                break;
            case Markup::Style:
                // A result below n_ is the position of the "</style" itself, not past it, so that
                // text() reads it next as an ordinary end tag and colours it.
                i = CssScanner::scan(line_, i, s_.css, spans_);
                if (i < n_) {
                    s_.markup = Markup::Text;
                }
                break;
            }
        }
        // Drops leftovers the current markup has no use for, so that two lines ending in the same
        // situation also end in equal states.
        s_.normalize();
    }

private:
    // Gives 0 past the end, which lets the handlers look several characters ahead without a bounds
    // check of their own.
    char16_t at(qsizetype i) const { return i < n_ ? line_[i].unicode() : 0; }
    // Needs i <= n_, since sliced() must not start past the end; markupStart() asks at i + 2 only
    // after it has seen the "!" at i + 1.
    bool startsWith(qsizetype i, const char* what, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        return line_.sliced(i).startsWith(QLatin1StringView(what), cs);
    }
    void add(qsizetype start, qsizetype end, HighlightKind kind) {
        addSpan(spans_, static_cast<int>(start), static_cast<int>(end), kind);
    }

    // The end of the character reference that begins at i ("&amp;", "&#233;", "&#xE9;"), or -1.
    qsizetype reference(qsizetype i) const {
        qsizetype j = i + 1;
        if (at(j) == u'#') {
            ++j;
            // Setting bit 0x20 turns "X" (0x58) into "x" (0x78), so both letter cases announce
            // hexadecimal digits.
            const bool hex = (at(j) | 0x20) == u'x';
            j += hex ? 1 : 0;
            const qsizetype digits = j;
            while (hex ? hexDigit(at(j)) : digit(at(j))) {
                ++j;
            }
            // "&#;" and "&#x;" have no digits and are no references.
            if (j == digits) {
                return -1;
            }
        } else {
            if (!asciiLetter(at(j))) {
                return -1;
            }
            while (asciiLetter(at(j)) || digit(at(j))) {
                ++j;
            }
        }
        // The semicolon is required, so "&amp" alone stays uncoloured. For "&#xE9;" at 0 the
        // digits start at 3, j stops at 5 and the result is 6.
        return at(j) == u';' ? j + 1 : -1;
    }

    qsizetype text(qsizetype i) {
        while (i < n_ && line_[i] != u'<' && line_[i] != u'&') {
            ++i;
        }
        if (i == n_) {
            return n_;
        }
        if (line_[i] == u'&') {
            const qsizetype end = reference(i);
            if (end < 0) {
                // A lone "&" is plain text: only that character is passed over, and what follows
                // it is read afresh.
                return i + 1;
            }
            add(i, end, HighlightKind::Entity);
            return end;
        }
        return markupStart(i);
    }

    qsizetype markupStart(qsizetype i) {
        const char16_t next = at(i + 1);
        if (next == u'!') {
            if (startsWith(i, "<!--")) {
                s_.markup = Markup::Comment;
                // "<!-->" and "<!--->" are whole, empty comments.
                if (at(i + 4) == u'>' || (at(i + 4) == u'-' && at(i + 5) == u'>')) {
                    const qsizetype end = at(i + 4) == u'>' ? i + 5 : i + 6;
                    add(i, end, HighlightKind::Comment);
                    s_.markup = Markup::Text;
                    return end;
                }
                // The search starts behind the "<!--" so that its dashes cannot serve as the
                // closing ones, while the colour starts at i to take in the opening.
                return comment(i, i + 4);
            }
            if (startsWith(i, "<![CDATA[")) {
                s_.markup = Markup::CData;
                return cdata(i, i + 9);
            }
            if (startsWith(i + 2, "doctype", Qt::CaseInsensitive)) {
                s_.markup = Markup::Doctype;
                return toClose(i, i + 9, HighlightKind::Doctype);
            }
            // Set before the search because toClose() only ever goes back to Text: without a ">"
            // on this line, the next one must resume in this markup.
            s_.markup = Markup::Bogus;
            return toClose(i, i + 2, HighlightKind::Comment);
        }
        if (next == u'?') {
            s_.markup = Markup::Instruction;
            return toClose(i, i + 2, HighlightKind::Instruction);
        }
        const bool end = next == u'/';
        // Without a letter after "<" or "</", as in "a < b", this is text, and only the "<" is
        // passed over.
        if (!asciiLetter(at(end ? i + 2 : i + 1))) {
            return i + 1;
        }
        qsizetype j = end ? i + 3 : i + 2;
        while (j < n_ && !space(line_[j].unicode()) && line_[j] != u'/' && line_[j] != u'>') {
            ++j;
        }
        add(i, j, HighlightKind::Tag);
        // For "</style" at 0, j is 7 and the name is the 5 characters from 2 on.
        const QStringView name = line_.sliced(end ? i + 2 : i + 1, j - i - (end ? 2 : 1));
        s_.markup = Markup::Tag;
        s_.inTag = InTag::Attributes;
        s_.endTag = end;
        s_.element =
            name.compare(QLatin1StringView("script"), Qt::CaseInsensitive) == 0  ? Element::Script
            : name.compare(QLatin1StringView("style"), Qt::CaseInsensitive) == 0 ? Element::Style
                                                                                 : Element::Other;
        return j;
    }

    qsizetype comment(qsizetype start, qsizetype j) {
        // The closing dashes and ">" must stand on one line: a line ending in "--" does not close
        // the comment, even if the next begins with ">". Both "-->" and "--!>" close it, 3 and 4
        // characters long.
        for (; j + 2 < n_; ++j) {
            if (line_[j] == u'-' && line_[j + 1] == u'-' &&
                (line_[j + 2] == u'>' || (line_[j + 2] == u'!' && at(j + 3) == u'>'))) {
                const qsizetype end = j + (line_[j + 2] == u'>' ? 3 : 4);
                add(start, end, HighlightKind::Comment);
                s_.markup = Markup::Text;
                return end;
            }
        }
        add(start, n_, HighlightKind::Comment);
        return n_;
    }

    qsizetype cdata(qsizetype start, qsizetype j) {
        const qsizetype close = line_.indexOf(QLatin1StringView("]]>"), std::min(j, n_));
        const qsizetype end = close < 0 ? n_ : close + 3;
        add(start, end, HighlightKind::CData);
        if (close >= 0) {
            s_.markup = Markup::Text;
        }
        return end;
    }

    // Markup that the next ">" closes.
    qsizetype toClose(qsizetype start, qsizetype j, HighlightKind kind) {
        // The first ">" wins, even one inside quotes in a doctype.
        const qsizetype close = line_.indexOf(u'>', std::min(j, n_));
        const qsizetype end = close < 0 ? n_ : close + 1;
        add(start, end, kind);
        if (close >= 0) {
            s_.markup = Markup::Text;
        }
        return end;
    }

    // The ">" or "/>" that ends a tag; a script or style start tag begins its content.
    qsizetype tagEnds(qsizetype i, qsizetype end) {
        // The slash of "/>" makes no difference to what follows: "<script/>" begins a script just
        // as "<script>" does.
        add(i, end, HighlightKind::Tag);
        s_.markup = Markup::Text;
        if (!s_.endTag && s_.element == Element::Script) {
            s_.markup = Markup::Script;
            s_.script = {};
        } else if (!s_.endTag && s_.element == Element::Style) {
            s_.markup = Markup::Style;
            // Starts the sheet afresh, because css may still hold what a style attribute in this
            // same tag left there.
            s_.css = CssScanner::sheet();
        }
        return end;
    }

    // A value's characters, with the character references in it coloured as such.
    void value(qsizetype start, qsizetype end) {
        qsizetype from = start;
        for (qsizetype i = start; i < end; ++i) {
            if (line_[i] == u'&') {
                const qsizetype ref = reference(i);
                // In "a&amp;b" from 0, the "&" at 1 gives ref 6: 0 .. 1 is added as value, 1 .. 6
                // as entity, and the value resumes at 6. i becomes 5 because the loop adds one. An
                // "&" that starts no reference keeps the value's colour.
                if (ref > 0 && ref <= end) {
                    add(from, i, HighlightKind::AttributeValue);
                    add(i, ref, HighlightKind::Entity);
                    from = ref;
                    i = ref - 1;
                }
            }
        }
        add(from, end, HighlightKind::AttributeValue);
    }

    // Serves both the rest of the line after an opening quote and a later line of the same value,
    // so the quote character is taken from the state. If the opening quote ends the line, i is n_
    // and nothing is added.
    qsizetype quoted(qsizetype i) {
        const char16_t q = s_.inTag == InTag::DoubleQuoted ? u'"' : u'\'';
        qsizetype close = -1;
        if (s_.styleAttribute) {
            close = CssScanner::scan(line_, i, s_.css, spans_, QChar(q));
            // The scanner reports a value that goes on as the line's size, brought here to the -1
            // that indexOf() gives in the other branch.
            close = close < n_ ? close : -1;
        } else {
            close = line_.indexOf(QChar(q), i);
            value(i, close < 0 ? n_ : close);
        }
        if (close < 0) {
            return n_;
        }
        add(close, close + 1, HighlightKind::AttributeValue);
        s_.inTag = InTag::Attributes;
        s_.styleAttribute = false;
        return close + 1;
    }

    qsizetype tag(qsizetype i) {
        const char16_t c = line_[i].unicode();
        switch (s_.inTag) {
        case InTag::Attributes: {
            if (space(c)) {
                return i + 1;
            }
            if (c == u'>') {
                return tagEnds(i, i + 1);
            }
            if (c == u'/') {
                return at(i + 1) == u'>' ? tagEnds(i, i + 2) : i + 1;
            }
            // The first character belongs to the name whatever it is, even "=", so each pass moves
            // on by at least one.
            qsizetype j = i + 1;
            while (j < n_ && !space(line_[j].unicode()) && line_[j] != u'/' && line_[j] != u'>' &&
                   line_[j] != u'=') {
                ++j;
            }
            add(i, j, HighlightKind::AttributeName);
            s_.styleAttribute = line_.sliced(i, j - i).compare(QLatin1StringView("style"),
                                                               Qt::CaseInsensitive) == 0;
            s_.inTag = InTag::AfterName;
            return j;
        }
        case InTag::AfterName:
            if (space(c)) {
                return i + 1;
            }
            if (c == u'=') {
                s_.inTag = InTag::BeforeValue;
                return i + 1;
            }
            // The name had no value, as in "<input checked>". The character is not consumed: the
            // next pass reads it again as a ">", a "/" or the start of another name.
            s_.inTag = InTag::Attributes;
            s_.styleAttribute = false;
            return i;
        case InTag::BeforeValue: {
            if (space(c)) {
                return i + 1;
            }
            if (c == u'"' || c == u'\'') {
                s_.inTag = c == u'"' ? InTag::DoubleQuoted : InTag::SingleQuoted;
                // Done for any quoted value, but quoted() reads css only when the name was
                // "style".
                s_.css = CssScanner::declarations();
                add(i, i + 1, HighlightKind::AttributeValue);
                return quoted(i + 1);
            }
            if (c == u'>') {
                return tagEnds(i, i + 1);
            }
            // A "/" does not end an unquoted value, so "href=/a/b" stays whole. An unquoted style
            // attribute is coloured as a plain value, without the style sheet scanner.
            qsizetype j = i + 1;
            while (j < n_ && !space(line_[j].unicode()) && line_[j] != u'>') {
                ++j;
            }
            value(i, j);
            s_.inTag = InTag::Attributes;
            s_.styleAttribute = false;
            return j;
        }
        case InTag::DoubleQuoted:
        case InTag::SingleQuoted:
            return quoted(i);
        }
        return i + 1;
    }

    QStringView line_;
    qsizetype n_;
    ScanState& s_;
    std::vector<HighlightSpan>& spans_;
};

} // namespace

ScanState HtmlScanner::scanLine(QStringView line, ScanState state,
                                std::vector<HighlightSpan>& spans) {
    // state is this function's own copy: Pass changes it through a reference, and the caller's
    // state stays as it was.
    Pass(line, state, spans).run();
    return state;
}
