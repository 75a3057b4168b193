/*
 * Finds what can be completed at the caret by reading the text before it. The name being typed is
 * first cut off backwards from the caret; the text in front of it then goes line by line through
 * HtmlScanner, starting from the caller's packed state. The state reached, the character just
 * before the name and the last tag and attribute names passed together decide the kind of list.
 */
#include "aids/CompletionContext.h"

#include "highlight/CharClass.h"
#include "highlight/HtmlScanner.h"

#include <vector>

namespace {

using Kind = CompletionContext::Kind;
using ScanMarkup = ScanState::Markup;
using InTag = ScanState::InTag;

// Digits are needed for names such as h1, the hyphen for CSS properties and the colon for names
// such as xml:lang. "#" ends a name, so "&#16" gives the prefix "16" with "#" before it and offers
// no references.
bool completionNameChar(QChar c) {
    return CharClass::asciiLetter(c.unicode()) || CharClass::digit(c.unicode()) || c == u'-' ||
           c == u'_' || c == u':';
}

bool completionLineBreak(QChar c) {
    return c == u'\n' || c == QChar::ParagraphSeparator;
}

// What the scan of the text before the prefix found: the state there and the last names of a
// start tag and of an attribute it passed.
struct CompletionScan {
    ScanState state;
    QString element;
    QString attribute;
};

// The state is carried from one line to the next. The last line has no break after it, so the
// result is the state at the very end of the text.
CompletionScan completionScan(QStringView text, std::uint32_t packed) {
    CompletionScan out{ScanState::unpack(packed), {}, {}};
    std::vector<HighlightSpan> spans;
    qsizetype from = 0;
    while (true) {
        qsizetype end = from;
        while (end < text.size() && !completionLineBreak(text[end])) {
            ++end;
        }
        const QStringView line = text.sliced(from, end - from);
        spans.clear();
        out.state = HtmlScanner::scanLine(line, out.state, spans);
        for (const HighlightSpan& s : spans) {
            const QStringView part = line.sliced(s.start, s.length);
            // A span such as "<table" opens a new element; lone brackets and end tags are passed
            // over. The attribute is cleared so that one from an earlier tag isn't taken for this
            // tag's.
            if (s.kind == HighlightKind::Tag && part.size() > 1 && part[0] == u'<' &&
                part[1] != u'/') {
                out.element = part.sliced(1).toString();
                out.attribute.clear();
            } else if (s.kind == HighlightKind::AttributeName) {
                out.attribute = part.toString();
            }
        }
        if (end == text.size()) {
            return out;
        }
        // When the text ends in a break, this leaves an empty last line, which is scanned too.
        from = end + 1;
    }
}

bool completionCssProperty(const CssScanner::State& css) {
    return css.inside == CssScanner::State::Inside::Code && css.expectProperty;
}

} // namespace

CompletionContext CompletionContext::at(QStringView text, std::uint32_t state) {
    CompletionContext c;
    qsizetype start = text.size();
    while (start > 0 && completionNameChar(text[start - 1])) {
        --start;
    }
    c.prefixStart = start;
    c.prefix = text.sliced(start).toString();
    // The prefix is left out so that the state is the one where the name begins. For "<table bo"
    // the scan sees "<table ", the prefix is "bo" and the element "table".
    const CompletionScan scan = completionScan(text.first(start), state);
    const ScanState& s = scan.state;
    // The text starts at the start of a line, so a line feed stands in when nothing precedes the
    // name. A tag continued from the line above can thus offer attributes in its first column.
    const QChar before = start > 0 ? text[start - 1] : QChar(u'\n');
    switch (s.markup) {
    case ScanMarkup::Text:
        if (before == u'<') {
            c.kind = Kind::Elements;
        } else if (before == u'&') {
            c.kind = Kind::References;
        }
        break;
    case ScanMarkup::Style:
        if (completionCssProperty(s.css)) {
            c.kind = Kind::CssProperties;
        }
        break;
    case ScanMarkup::Tag:
        if (s.endTag) {
            break;
        }
        c.element = scan.element;
        if (s.inTag == InTag::Attributes || s.inTag == InTag::AfterName) {
            // An attribute's name needs white space before it: right after a value's closing quote
            // nothing is offered.
            if (before.isSpace() || completionLineBreak(before)) {
                c.kind = Kind::Attributes;
            }
        } else if (s.styleAttribute) {
            if (completionCssProperty(s.css)) {
                c.kind = Kind::CssProperties;
            }
        } else {
            c.kind = Kind::Values;
            c.attribute = scan.attribute;
        }
        break;
    default:
        break;
    }
    // Prefix and element are dropped as well, so a context without a list equals a default one.
    if (c.kind == Kind::None) {
        return {};
    }
    return c;
}

// This is the markup that at() handles in its Style case, so a style sheet page completes as CSS
// inside an HTML page does.
std::uint32_t CompletionContext::cssPage() {
    ScanState s;
    s.markup = ScanMarkup::Style;
    s.css = CssScanner::sheet();
    s.normalize();
    return s.pack();
}
