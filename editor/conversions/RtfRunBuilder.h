#pragma once

#include "CodePageDecoder.h"
#include "textcontrol/FormattedRun.h"

#include <QStringView>
#include <string>
#include <string_view>

// Collects the text of a rich-text file into formatted runs, one run for each stretch of text
// in one format. Bytes are held until the format or the code page changes, so that the two
// bytes of a character in a multi-byte code page are decoded together even when the file
// writes them as separate escapes.
class RtfRunBuilder {
public:
    explicit RtfRunBuilder(CodePageDecoder& decoder) : m_decoder(decoder) {}

    void addBytes(std::string_view bytes, int codePage, const CharFormat& chars,
                  const ParaFormat& para);
    void addText(QStringView text, const CharFormat& chars, const ParaFormat& para);
    // A character by its number; surrogate pairs given as two numbers are joined, and anything
    // that is not a character becomes U+FFFD.
    void addCodePoint(long long value, const CharFormat& chars, const ParaFormat& para);

    FormattedText finish();

private:
    void flushBytes();
    void flushSurrogate();
    void append(QStringView text, const CharFormat& chars, const ParaFormat& para);

    CodePageDecoder& m_decoder;
    FormattedText m_runs;

    std::string m_bytes;
    int m_codePage = 0;
    CharFormat m_bytesChars;
    ParaFormat m_bytesPara;

    // A high surrogate waiting for its low half.
    char16_t m_high = 0;
    CharFormat m_highChars;
    ParaFormat m_highPara;
};
