/*
 * Joins bytes, decoded text and numbered characters into formatted runs in the order they arrive.
 * Bytes wait in a buffer with their format and code page, and a high surrogate waits for its other
 * half; each adding method first writes out whatever pending input it cannot continue, so at most
 * one of the two is waiting between calls. All text ends in append, which extends the last run or
 * starts a new one. finish comes last, since it hands the runs over.
 */
#include "RtfRunBuilder.h"

#include <QChar>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Control characters other than tab and line feed have no place in the text. The code page
// converters mark a byte they cannot read with the SUB character, which reads as U+FFFD.
bool isClean(QStringView text) {
    // Checking first lets the usual text, which has nothing to remove, be appended without a
    // second copy.
    const char16_t* const end = text.utf16() + text.size();
    for (const char16_t* p = text.utf16(); p < end; ++p) {
        if (*p < 0x20 && *p != u'\t' && *p != u'\n') {
            return false;
        }
    }
    return true;
}

// SUB is replaced and other control characters are dropped, so "a", 0x1A, 0x01, "b" becomes "a",
// U+FFFD, "b".
QString cleaned(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() == 0x1A) {
            out += QChar(kReplacement);
        } else if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') {
            out += c;
        }
    }
    return out;
}

} // namespace

void RtfRunBuilder::addBytes(std::string_view bytes, int codePage, const CharFormat& chars,
                             const ParaFormat& para) {
    // Held bytes must be decoded with the format they came in, before the fields below are
    // overwritten.
    if (!m_bytes.empty() &&
        (codePage != m_codePage || chars != m_bytesChars || para != m_bytesPara)) {
        flushBytes();
    }
    flushSurrogate();
    // When bytes are still held here, their format and code page equal the new ones, so there is
    // nothing to record.
    if (m_bytes.empty()) {
        m_codePage = codePage;
        m_bytesChars = chars;
        m_bytesPara = para;
    }
    m_bytes.append(bytes);
}

void RtfRunBuilder::addText(QStringView text, const CharFormat& chars, const ParaFormat& para) {
    flushBytes();
    flushSurrogate();
    append(text, chars, para);
}

void RtfRunBuilder::addCodePoint(long long value, const CharFormat& chars, const ParaFormat& para) {
    flushBytes();
    // Two numbers such as 0xD83D and 0xDE00 become the single character U+1F600. The pair takes
    // the format given with its low half.
    if (value >= 0xDC00 && value <= 0xDFFF && m_high != 0) {
        const char16_t pair[] = {m_high, static_cast<char16_t>(value)};
        m_high = 0;
        append(QStringView(pair, 2), chars, para);
        return;
    }
    flushSurrogate();
    if (value >= 0xD800 && value <= 0xDBFF) {
        m_high = static_cast<char16_t>(value);
        m_highChars = chars;
        m_highPara = para;
        return;
    }
    // Negative numbers, numbers past the Unicode range and a low half without its high half are
    // replaced before the cast below narrows the value.
    if (value < 0 || value > 0x10FFFF || (value >= 0xDC00 && value <= 0xDFFF)) {
        value = kReplacement;
    }
    if (value < 0x20 && value != '\t' && value != '\n') {
        return;
    }
    const char32_t c = static_cast<char32_t>(value);
    append(QString::fromUcs4(&c, 1), chars, para);
}

FormattedText RtfRunBuilder::finish() {
    flushBytes();
    flushSurrogate();
    return std::move(m_runs);
}

void RtfRunBuilder::flushBytes() {
    if (m_bytes.empty()) {
        return;
    }
    const QString text = m_decoder.decode(m_codePage, m_bytes);
    // The empty buffer is also the sign for addBytes to record a new format.
    m_bytes.clear();
    if (isClean(text)) {
        append(text, m_bytesChars, m_bytesPara);
    } else {
        append(cleaned(text), m_bytesChars, m_bytesPara);
    }
}

// A high half that never met its low half is written as U+FFFD, in the format it arrived with.
void RtfRunBuilder::flushSurrogate() {
    if (m_high != 0) {
        const char16_t replacement = kReplacement;
        m_high = 0;
        append(QStringView(&replacement, 1), m_highChars, m_highPara);
    }
}

// Empty text never creates a run, and neighbouring runs always differ in character or paragraph
// format.
void RtfRunBuilder::append(QStringView text, const CharFormat& chars, const ParaFormat& para) {
    if (text.isEmpty()) {
        return;
    }
    if (!m_runs.empty() && m_runs.back().chars == chars && m_runs.back().para == para) {
        m_runs.back().text += text;
    } else {
        m_runs.push_back({text.toString(), chars, para});
    }
}
