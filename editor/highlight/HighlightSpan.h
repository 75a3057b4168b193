#pragma once

#include <cstdint>
#include <vector>

// What a stretch of a page is, as the colouring tells its parts apart: markup, the style sheet
// in a style element or a style attribute, and the script in a script element.
enum class HighlightKind : std::uint8_t {
    Tag,           // "<name", "</name", ">" and "/>"
    AttributeName, // name in name="value"
    AttributeValue,
    Comment, // <!-- ... --> and the other "<!...>" that a browser reads as a comment
    Doctype,
    Entity,      // &amp; &#233; &#xE9;
    Instruction, // <? ... >
    CData,       // <![CDATA[ ... ]]>
    CssComment,
    CssString,
    CssAtRule,
    CssProperty,
    CssNumber, // with its unit
    CssColour, // #rgb, #rrggbb and the forms with alpha
    ScriptComment,
    ScriptString,
    ScriptTemplate, // `text ${ and } text`
    ScriptKeyword,
    ScriptNumber,
    ScriptRegex,
};
inline constexpr int kHighlightKinds = static_cast<int>(HighlightKind::ScriptRegex) + 1;

// A coloured stretch of one line: characters start .. start + length - 1.
struct HighlightSpan {
    int start = 0;
    int length = 0;
    HighlightKind kind = HighlightKind::Tag;
    bool operator==(const HighlightSpan&) const = default;
};

// Adds start..end - 1 as `kind`; a stretch that continues the last one of the same kind
// lengthens it, so the spans of a line are as few as its colours.
inline void addSpan(std::vector<HighlightSpan>& spans, int start, int end, HighlightKind kind) {
    if (end <= start) {
        return;
    }
    if (!spans.empty() && spans.back().kind == kind &&
        spans.back().start + spans.back().length == start) {
        spans.back().length += end - start;
        return;
    }
    spans.push_back({start, end - start, kind});
}
