#pragma once

#include <cstddef>
#include <string_view>

// One lexical piece of RTF. Names, text and binary data point into the bytes being read.
struct RtfToken {
    enum class Kind {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,
        ControlSymbol,
        HexByte,
        Text,
        Binary
    };
    Kind kind = Kind::End;
    // The control word's name, a run of plain text, or the bytes of binary data.
    std::string_view text;
    // The control word's parameter (saturated to the int range), when it has one.
    int param = 0;
    bool hasParam = false;
    // The control symbol's character, or the byte of a hex escape.
    char symbol = 0;
};

// Splits RTF into tokens. Line breaks in the file carry no meaning and are dropped; a literal
// tab reads as \tab. Binary data after \bin is handed over whole, however large its count, so
// that it is never mistaken for RTF; a count past the end takes the rest of the file.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view bytes) : m_bytes(bytes) {}
    RtfToken next();

private:
    RtfToken controlWord();
    RtfToken hexByte();
    RtfToken text();

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};
