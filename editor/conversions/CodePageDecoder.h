#pragma once

#include <QString>
#include <memory>
#include <string_view>
#include <unordered_map>

struct UConverter;

// Turns bytes in a Windows code page into text through ICU, multi-byte code pages included.
// A code page ICU does not know reads as Windows-1252; bytes the code page does not map read
// as U+FFFD. Converters are opened once per code page and kept.
class CodePageDecoder {
public:
    static constexpr int kWestern = 1252;

    // The code page of a font's character set (as fonts declare it in rich text), or
    // `ansiCodePage` for the ANSI and default sets and for sets of no code page of their own.
    static int ofCharset(int charset, int ansiCodePage);

    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    QString decode(int codePage, std::string_view bytes);

private:
    struct Close {
        void operator()(UConverter* converter) const;
    };
    using Converter = std::unique_ptr<UConverter, Close>;

    UConverter* converter(int codePage);

    std::unordered_map<int, Converter> m_converters;
};
