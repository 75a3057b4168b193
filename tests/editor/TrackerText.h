#pragma once

#include <string>

// Plain text between the style tracker's tags for plain left-aligned text in the default font:
// what the converters write around text that carries no formatting.
inline std::string T(const std::string& text) {
    return "<Left><Font face=\"Courier New\" Color=#000000>" + text + "</Font></Left>";
}
