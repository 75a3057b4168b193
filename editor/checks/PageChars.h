#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <cstring>

// How the reader of pages reads single characters of tags, names and values.
namespace PageChars {

// A blank between a tag's parts; a carriage return counts as the line feed it is read as.
inline bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}
inline bool asciiLetter(char c) {
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}
inline char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
// The text of U+FFFD, which a NUL or a control character in a name or value is read as.
extern const char kReplacement[];
// Whether the byte may be read as something else than itself: a reference, a line break, a
// control character or one of what follows a non-ASCII lead byte.
inline bool needsCare(char c) {
    const auto b = static_cast<unsigned char>(c);
    return c == '&' || (b < 0x20 && c != '\t' && c != '\n' && c != '\f') || b >= 0x7F;
}
// Appends the character at text[at] as a browser's reader of pages reads it: a NUL, a control
// character or a non-character as U+FFFD, a CR LF or a lone CR as a line feed. Answers the
// bytes it took.
qsizetype appendRead(QByteArrayView text, qsizetype at, QByteArray& out);
// Appends a tag's or attribute's name from text[from, to) in lower case, its characters read
// so.
void appendName(QByteArrayView text, qsizetype from, qsizetype to, QByteArray& out);
// Whether a name is read as it is written.
bool plainName(QByteArrayView name);
bool startsWithNoCase(QByteArrayView text, qsizetype at, QByteArrayView lower);
// Whether a name is the one written, compared without measuring the literal each time.
template <std::size_t N> bool named(QByteArrayView name, const char (&literal)[N]) {
    return name.size() == static_cast<qsizetype>(N - 1) &&
           std::memcmp(name.data(), literal, N - 1) == 0;
}

} // namespace PageChars
