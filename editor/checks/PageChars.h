#pragma once

#include <QByteArray>
#include <QByteArrayView>

// How the reader of pages reads single characters of tags, names and values.
namespace PageChars {

// A blank between a tag's parts; a carriage return counts as the line feed it is read as.
bool blank(char c);
bool asciiLetter(char c);
char lowered(char c);
// The text of U+FFFD, which a NUL or a control character in a name or value is read as.
extern const char kReplacement[];
// Whether the byte may be read as something else than itself: a reference, a line break, a
// control character or one of what follows a non-ASCII lead byte.
bool needsCare(char c);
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

} // namespace PageChars
