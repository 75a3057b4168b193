#pragma once

#include "highlight/HighlightSpan.h"

#include <QStringView>
#include <cstdint>
#include <vector>

// The style sheet of a style element, or the declarations of a style attribute, one line at a
// time: comments, strings, at-rules, property names, numbers with their units and colours.
// A property name is told from a selector by the block it stands in: a block opened by a
// grouping at-rule (@media, @supports, ...) holds rules, any other block declarations.
class CssScanner {
public:
    struct State {
        enum class Inside : std::uint8_t { Code, Comment, DoubleString, SingleString };
        static constexpr int kMaxDepth = 7;
        Inside inside = Inside::Code;
        // Open blocks; deeper ones are counted as declarations at the deepest level.
        int depth = 0;
        // Bit d - 1 set: the block at depth d holds rules rather than declarations.
        std::uint8_t ruleBlocks = 0;
        // At the start of a declaration, where a name followed by ':' is a property.
        bool expectProperty = false;
        // After a declaration's ':', where "#abc" is a colour.
        bool inValue = false;
        // The current rule began with a grouping at-rule: its block holds rules.
        bool groupPrelude = false;
        bool operator==(const State&) const = default;
    };

    // Where a style element's sheet begins.
    static State sheet() { return {}; }
    // Where a style attribute's declarations begin.
    static State declarations() {
        State s;
        s.expectProperty = true;
        return s;
    }

    // Scans line from `from` and returns where the style sheet ends on it: at the "</style" of
    // a style element (quote null), or at the attribute's closing quote; line.size() when it
    // goes on. In an attribute, what is no token of its own is coloured as the value.
    static qsizetype scan(QStringView line, qsizetype from, State& s,
                          std::vector<HighlightSpan>& spans, QChar quote = QChar());
};
