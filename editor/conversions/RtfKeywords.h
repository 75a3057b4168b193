#pragma once

#include <string_view>

// The control words the reader acts on; every other word is ignored, as rich text wants of a
// reader that does not know it.
enum class RtfKeyword {
    Unknown,
    // Document and tables
    Ansi,
    AnsiCodePage,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    FontTable,
    ColorTable,
    // A destination whose text is not part of the document (style sheet, pictures, headers...)
    SkippedDestination,
    Font,
    Charset,
    CodePage,
    Red,
    Green,
    Blue,
    // Character formatting
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    ForeColor,
    // Paragraph formatting
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    FirstIndent,
    // Text
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Unicode,
    UnicodeSkip,
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
};

RtfKeyword rtfKeyword(std::string_view word);
