#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The character references of an attribute's value, read as a browser reads them: "&amp;",
// "&eacute" (the older names without their ";", unless a letter, digit or "=" follows, as in
// a query string's "&copy=1"), "&#233;" and "&#xE9;" (with the replacements for nothing, for
// the C1 controls and for what is no character).
class CharacterReference {
public:
    // Reads the reference at text[at], which is "&": appends its characters, as UTF-8, to out
    // and answers how many bytes it took, or 0 (out unchanged) when it is none.
    static qsizetype readInAttribute(QByteArrayView text, qsizetype at, QByteArray& out);
};
