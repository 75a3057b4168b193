/*
 * Scans bytes one way, without going back, to find where text-like parts of a page end. comment()
 * returns the place after the closing mark, while rawText() and script() return the "<" of the end
 * tag, leaving that tag to the caller; both recognise it through endTagAt(). When nothing closes
 * the part, all three return the size of the text.
 */
#include "TextEnds.h"

#include "checks/PageChars.h"

#include <cstring>

namespace TextEnds {

// Each state stands for what was just read: Start is the place right after "<!--", EndDash one
// dash, End two or more, Bang "--!". Only in Start and StartDash can a ">" close without two
// dashes before it.
qsizetype comment(QByteArrayView text, qsizetype contentFrom) {
    const char* data = text.data();
    const qsizetype size = text.size();
    enum class S { Start, StartDash, Body, EndDash, End, Bang } s = S::Start;
    qsizetype i = contentFrom;
    // Kept apart from i, which the jump in Body can leave past size.
    qsizetype end = size;
    for (; i < size; ++i) {
        const char c = data[i];
        bool closed = false;
        switch (s) {
        case S::Start:
            s = c == '-' ? S::StartDash : S::Body;
            closed = c == '>';
            break;
        case S::StartDash:
            s = c == '-' ? S::End : S::Body;
            closed = c == '>';
            break;
        case S::Body:
            if (c == '-') {
                s = S::EndDash;
            } else {
                const void* dash = std::memchr(data + i, '-', static_cast<std::size_t>(size - i));
                // Stops one short of the dash, so that the loop's ++i lands on it and the next
                // turn reads it.
                i = dash ? static_cast<const char*>(dash) - data - 1 : size;
            }
            break;
        case S::EndDash:
            s = c == '-' ? S::End : S::Body;
            break;
        case S::End:
            closed = c == '>';
            // Further dashes stay in End, so "--->" closes as well.
            s = c == '!' ? S::Bang : c == '-' ? S::End : S::Body;
            break;
        case S::Bang:
            closed = c == '>';
            s = c == '-' ? S::EndDash : S::Body;
            break;
        }
        if (closed) {
            end = i + 1;
            break;
        }
    }
    return end;
}

// The caller must have found the "<" at at; it is not tested here.
bool endTagAt(QByteArrayView text, qsizetype at, QByteArrayView endName) {
    const char* data = text.data();
    const qsizetype size = text.size();
    const qsizetype after = at + 2 + endName.size();
    // The bound comes first, as it covers all the reads after it. It also means that a name
    // running up to the end of the text is no end tag.
    return after < size && data[at + 1] == '/' &&
           PageChars::startsWithNoCase(text, at + 2, endName) &&
           (PageChars::blank(data[after]) || data[after] == '/' || data[after] == '>');
}

qsizetype rawText(QByteArrayView text, qsizetype from, QByteArrayView endName) {
    const char* data = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = from; i < size;) {
        const void* lt = std::memchr(data + i, '<', static_cast<std::size_t>(size - i));
        if (!lt) {
            break;
        }
        const qsizetype at = static_cast<const char*>(lt) - data;
        if (endTagAt(text, at, endName)) {
            return at;
        }
        // Only the "<" is stepped over, so in "<</style>" the second one is still found.
        i = at + 1;
    }
    return size;
}

// Data is plain script, the next three states are inside "<!--", and the Double ones inside a
// <script> within that; Dash and DashDash count the dashes just read. In "<!-- <script>a</script>
// --></script>" the first end tag only leads from Double back to Escaped, "-->" leads to Data, and
// the result is 27, the last end tag.
qsizetype script(QByteArrayView text, qsizetype from) {
    const char* data = text.data();
    const qsizetype size = text.size();
    enum class S { Data, Escaped, Dash, DashDash, Double, DoubleDash, DoubleDashDash };
    S s = S::Data;
    // After "<" + letters: whether they spell "script" and a PageChars::blank, "/" or ">" follows.
    const auto scriptWord = [&](qsizetype at) {
        return PageChars::startsWithNoCase(text, at, "script") && at + 6 < size &&
               (PageChars::blank(data[at + 6]) || data[at + 6] == '/' || data[at + 6] == '>');
    };
    for (qsizetype i = from; i < size; ++i) {
        const char c = data[i];
        switch (s) {
        case S::Data:
            if (c == '<') {
                if (endTagAt(text, i, "script")) {
                    return i;
                }
                if (text.sliced(i).startsWith("<!--")) {
                    // The two dashes of "<!--" count already, so a ">" right after them leads back
                    // to Data.
                    s = S::DashDash;
                    i += 3;
                }
            }
            break;
        case S::Escaped:
        case S::Dash:
        case S::DashDash:
            if (c == '-') {
                s = s == S::Escaped ? S::Dash : S::DashDash;
            } else if (c == '<') {
                if (endTagAt(text, i, "script")) {
                    return i;
                }
                s = S::Escaped;
                if (i + 1 < size && PageChars::asciiLetter(data[i + 1]) && scriptWord(i + 1)) {
                    s = S::Double;
                    // Moves to the last letter of the name; the loop then reads the character
                    // after it.
                    i += 6;
                }
            } else {
                s = c == '>' && s == S::DashDash ? S::Data : S::Escaped;
            }
            break;
        case S::Double:
        case S::DoubleDash:
        case S::DoubleDashDash:
            if (c == '-') {
                s = s == S::Double ? S::DoubleDash : S::DoubleDashDash;
            } else if (c == '<') {
                s = S::Double;
                if (i + 1 < size && data[i + 1] == '/' && scriptWord(i + 2)) {
                    s = S::Escaped;
                    i += 7;
                }
            } else {
                // "-->" ends the comment even when the <script> inside it was never closed.
                s = c == '>' && s == S::DoubleDashDash ? S::Data : S::Double;
            }
            break;
        }
    }
    return size;
}

} // namespace TextEnds
