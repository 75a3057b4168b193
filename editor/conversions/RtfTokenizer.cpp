/*
 * Cuts RTF bytes into tokens, one for each call of next, moving a single position forward through
 * the input. next looks at the byte at that position and either makes the token itself or leaves
 * it to the method for control words, hex escapes or plain text, which moves the position past
 * what it took. Token text is a view into the input, so those bytes must outlive the tokens. At
 * the end of the bytes, next keeps giving End.
 */
#include "RtfTokenizer.h"

#include <algorithm>
#include <climits>

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Bytes below a blank other than the tab are layout of the file (line breaks) or noise.
bool isControlByte(char c) {
    // A plain char may be signed; without the cast, bytes from 0x80 up would compare as negative
    // and be dropped as control bytes.
    return static_cast<unsigned char>(c) < 0x20;
}

RtfToken token(RtfToken::Kind kind, std::string_view text = {}, char symbol = 0) {
    RtfToken t;
    t.kind = kind;
    t.text = text;
    t.symbol = symbol;
    return t;
}

} // namespace

RtfToken RtfTokenizer::next() {
    while (m_pos < m_bytes.size()) {
        const char c = m_bytes[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return token(RtfToken::Kind::GroupStart);
        case '}':
            ++m_pos;
            return token(RtfToken::Kind::GroupEnd);
        case '\\':
            // A backslash as the very last byte begins nothing and ends the input.
            if (m_pos + 1 >= m_bytes.size()) {
                m_pos = m_bytes.size();
                return {};
            }
            if (isLetter(m_bytes[m_pos + 1])) {
                return controlWord();
            }
            if (m_bytes[m_pos + 1] == '\'') {
                return hexByte();
            }
            m_pos += 2;
            return token(RtfToken::Kind::ControlSymbol, {}, m_bytes[m_pos - 1]);
        // The tab needs its own case before the default, which would drop it with the other
        // control bytes.
        case '\t':
            ++m_pos;
            return token(RtfToken::Kind::ControlWord, "tab");
        default:
            if (isControlByte(c)) {
                ++m_pos;
                continue;
            }
            return text();
        }
    }
    return {};
}

RtfToken RtfTokenizer::controlWord() {
    const std::size_t start = ++m_pos;
    while (m_pos < m_bytes.size() && isLetter(m_bytes[m_pos])) {
        ++m_pos;
    }
    RtfToken word = token(RtfToken::Kind::ControlWord, m_bytes.substr(start, m_pos - start));
    // A minus sign belongs to the word only when a digit follows: "\li-360" has the parameter
    // -360, while in "\b-x" the word is "b" and "-x" is read as text.
    const bool negative =
        m_pos + 1 < m_bytes.size() && m_bytes[m_pos] == '-' && isDigit(m_bytes[m_pos + 1]);
    if (negative) {
        ++m_pos;
    }
    if (m_pos < m_bytes.size() && isDigit(m_bytes[m_pos])) {
        long long value = 0;
        while (m_pos < m_bytes.size() && isDigit(m_bytes[m_pos])) {
            // Limiting the value after each digit keeps it at or below INT_MAX, so the next
            // multiplication cannot overflow a long long, however many digits follow. Negative
            // values therefore stop at -INT_MAX.
            value = std::min(value * 10 + (m_bytes[m_pos] - '0'), static_cast<long long>(INT_MAX));
            ++m_pos;
        }
        word.hasParam = true;
        word.param = static_cast<int>(negative ? -value : value);
    }
    // One blank ends the word and belongs to it.
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ') {
        ++m_pos;
    }
    // The data begins right after the word's closing blank, so this must come after that blank is
    // passed. A missing, zero or negative count gives empty data.
    if (word.text == "bin") {
        const std::size_t count =
            word.param > 0 ? static_cast<std::size_t>(word.param) : std::size_t{0};
        const std::size_t length = std::min(count, m_bytes.size() - m_pos);
        word.kind = RtfToken::Kind::Binary;
        word.text = m_bytes.substr(m_pos, length);
        m_pos += length;
    }
    return word;
}

// Reads at most two hex digits, so "\'e9" gives 14 * 16 + 9 = 233. With fewer, the digit found is
// still consumed: after "\'4g" the next token starts at "g".
RtfToken RtfTokenizer::hexByte() {
    m_pos += 2;
    int value = 0;
    int digits = 0;
    while (digits < 2 && m_pos < m_bytes.size() && hexValue(m_bytes[m_pos]) >= 0) {
        value = value * 16 + hexValue(m_bytes[m_pos]);
        ++m_pos;
        ++digits;
    }
    if (digits < 2) {
        // A damaged escape stands for no byte.
        return token(RtfToken::Kind::ControlSymbol, {}, '\'');
    }
    return token(RtfToken::Kind::HexByte, {}, static_cast<char>(value));
}

// next calls this only at a byte that passes the loop's test, so the token holds at least one byte
// and the position moves on.
RtfToken RtfTokenizer::text() {
    // Plain text is most of a file: a raw scan keeps it cheap in any build.
    const char* const begin = m_bytes.data() + m_pos;
    const char* const end = m_bytes.data() + m_bytes.size();
    const char* p = begin;
    while (p < end && *p != '\\' && *p != '{' && *p != '}' && !isControlByte(*p)) {
        ++p;
    }
    const auto length = static_cast<std::size_t>(p - begin);
    m_pos += length;
    return token(RtfToken::Kind::Text, std::string_view(begin, length));
}
