#pragma once

#include "highlight/HighlightSpan.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

// The script of a script element, one line at a time: comments, strings, template literals
// with their substitutions, keywords, numbers and regular-expression literals. A "/" begins
// a regular expression where no value stands before it (after an operator, a keyword such as
// return, or an opening bracket) and the expression closes on the same line; elsewhere it
// divides.
class ScriptScanner {
public:
    struct State {
        enum class Inside : std::uint8_t {
            Code,
            Comment,
            DoubleString,
            SingleString,
            Template,      // the text of the innermost open template literal
            PlainTemplate, // the text of a template nested deeper than the state follows
        };
        static constexpr int kMaxDepth = 3;
        static constexpr int kMaxBraces = 7;
        Inside inside = Inside::Code;
        // No value stands before the next token, so a "/" begins a regular expression.
        bool regexAllowed = true;
        // Open template literals; in Code with depth > 0 the scan is inside the substitution of
        // the innermost one.
        int depth = 0;
        // Braces open inside the substitution of each open template literal.
        std::array<std::uint8_t, kMaxDepth> braces{};
        bool operator==(const State&) const = default;
    };

    // Scans line from `from` and returns where the script ends on it (the "</script" that a
    // browser ends it at), or line.size() when it goes on.
    static qsizetype scan(QStringView line, qsizetype from, State& s,
                          std::vector<HighlightSpan>& spans);
};
