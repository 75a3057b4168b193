#pragma once

// Character classes the scanners share. Every character from U+0080 up counts as a letter:
// names in pages, style sheets and scripts may hold any of them, and none of them is
// punctuation that the scanners look for.
namespace CharClass {

inline bool letter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80;
}
inline bool asciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
inline bool digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
inline bool hexDigit(char16_t c) {
    return digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
inline bool space(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\f' || c == u'\v';
}

} // namespace CharClass
