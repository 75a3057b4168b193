/*
 * Collects the addresses a style sheet names, in one pass over its bytes: those in url(), the
 * string after @import and the strings within image-set(). run() looks at the byte under the
 * cursor i_ and hands over to a reader for a comment, string, name or function, which leaves i_
 * just after what it took. importNext_, depth_ and imageSetDepth_ carry what was seen earlier, and
 * decide whether a plain string is an address. Each address is noted with its escapes resolved,
 * beside the byte offset where its raw form starts.
 */
#include "CssReader.h"

#include <QByteArray>
#include <algorithm>

namespace {

bool cssNameByte(unsigned char c) {
    // Bytes from 0x80 up are parts of UTF-8 characters, which CSS allows in names, so they need no
    // decoding here.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c >= 0x80;
}

bool cssSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

int cssHexValue(unsigned char c) {
    if (c >= '0' && c <= '9') {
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

// Walks the text once, keeping the little it needs to know what a string or url() is for.
class CssWalk {
public:
    explicit CssWalk(QByteArrayView css) : s_(css) {}

    // Can run once for each walk, as the list is moved out at the end. Blanks and comments leave
    // importNext_ alone, while other tokens clear it: in `@import "a.css" "b.css"` only a.css is
    // noted, with offset 9.
    std::vector<CssReader::Url> run() {
        while (i_ < s_.size()) {
            const auto c = byte(i_);
            if (c == '/' && byte(i_ + 1) == '*') {
                skipComment();
            } else if (cssSpace(c)) {
                ++i_;
            } else if (c == '"' || c == '\'') {
                const qsizetype start = i_ + 1;
                QByteArray text;
                const bool closed = readString(text);
                if (closed && (importNext_ || imageSetDepth_ > 0)) {
                    note(text, start);
                }
                importNext_ = false;
            } else if (c == '@') {
                ++i_;
                importNext_ = readName().compare("import", Qt::CaseInsensitive) == 0;
            } else if (cssNameByte(c) || c == '\\') {
                const QByteArray name = readName();
                importNext_ = importNext_ && name.isEmpty();
                if (name.isEmpty()) {
                    // A backslash ending the text, or before a line break: a character alone.
                    ++i_;
                } else if (byte(i_) == '(') {
                    ++i_;
                    function(name);
                }
            } else {
                if (c == '(') {
                    ++depth_;
                } else if (c == ')') {
                    // In `image-set(url("a.png") 1x, "b.png" 2x)` the image-set is at depth 1 and
                    // url at 2. The first ")" takes the depth from 2 to 1 and leaves the image-set
                    // open, so b.png is noted; the second ends it.
                    if (imageSetDepth_ > 0 && depth_ == imageSetDepth_) {
                        imageSetDepth_ = 0;
                    }
                    // A ")" without a partner must not take the depth below 0, or later brackets
                    // would be counted wrongly.
                    depth_ = depth_ > 0 ? depth_ - 1 : 0;
                }
                importNext_ = false;
                ++i_;
            }
        }
        return std::move(urls_);
    }

private:
    unsigned char byte(qsizetype i) const {
        // Reading past the end gives 0, which is no blank, name byte or hex digit, so callers can
        // look ahead and their loops stop there.
        return i < s_.size() ? static_cast<unsigned char>(s_[i]) : 0;
    }

    void note(const QByteArray& text, qsizetype offset) {
        urls_.push_back({QString::fromUtf8(text), offset});
    }

    void skipComment() {
        i_ += 2;
        while (i_ < s_.size() && !(byte(i_) == '*' && byte(i_ + 1) == '/')) {
            ++i_;
        }
        i_ = std::min(i_ + 2, s_.size());
    }

    // At a backslash that starts an escape (not before a line break, not at the end): reads it
    // into out.
    void readEscape(QByteArray& out) {
        ++i_;
        int digits = 0;
        char32_t code = 0;
        // At most six hex digits belong to an escape, and one blank after them is swallowed as its
        // end: `\41 b` gives "Ab", and so does `\000041b`.
        while (digits < 6 && cssHexValue(byte(i_)) >= 0) {
            code = code * 16 + static_cast<char32_t>(cssHexValue(byte(i_)));
            ++i_;
            ++digits;
        }
        if (digits == 0) {
            // Without hex digits the next byte stands for itself. If it begins a longer UTF-8
            // character, the caller's loop adds the remaining bytes.
            out += static_cast<char>(byte(i_));
            ++i_;
            return;
        }
        if (byte(i_) == '\r' && byte(i_ + 1) == '\n') {
            i_ += 2;
        } else if (cssSpace(byte(i_))) {
            ++i_;
        }
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            code = 0xFFFD;
        }
        out += QString::fromUcs4(&code, 1).toUtf8();
    }

    bool escapeStarts(qsizetype at) const {
        return byte(at) == '\\' && at + 1 < s_.size() && byte(at + 1) != '\n' &&
               byte(at + 1) != '\r' && byte(at + 1) != '\f';
    }

    // Gives an empty name and leaves i_ where it was when no name starts here, so a caller that
    // loops has to step on by itself.
    QByteArray readName() {
        QByteArray name;
        while (i_ < s_.size()) {
            if (escapeStarts(i_)) {
                readEscape(name);
            } else if (cssNameByte(byte(i_))) {
                name += static_cast<char>(byte(i_++));
            } else {
                break;
            }
        }
        return name;
    }

    // At the opening quote; false for a string that a line break or the end cut short.
    bool readString(QByteArray& out) {
        const auto quote = byte(i_++);
        while (i_ < s_.size()) {
            const auto c = byte(i_);
            if (c == quote) {
                ++i_;
                return true;
            }
            if (c == '\n' || c == '\r' || c == '\f') {
                return false;
            }
            if (c == '\\') {
                if (i_ + 1 >= s_.size()) {
                    // A backslash before a line break continues the string and adds nothing to it,
                    // with \r\n taken as one break; a backslash at the very end is dropped.
                    ++i_;
                } else if (byte(i_ + 1) == '\r' && byte(i_ + 2) == '\n') {
                    i_ += 3;
                } else if (byte(i_ + 1) == '\n' || byte(i_ + 1) == '\r' || byte(i_ + 1) == '\f') {
                    i_ += 2;
                } else {
                    readEscape(out);
                }
                continue;
            }
            out += static_cast<char>(c);
            ++i_;
        }
        // The end of the text closes an open string, as it does in CSS, so its content still
        // counts.
        return true;
    }

    void skipSpace() {
        while (cssSpace(byte(i_))) {
            ++i_;
        }
    }

    // Just after the "(" of a function.
    void function(const QByteArray& name) {
        ++depth_;
        if (name.compare("url", Qt::CaseInsensitive) == 0) {
            importNext_ = false;
            url();
            return;
        }
        importNext_ = false;
        // An image-set() inside another keeps the outer depth; taking the inner one would end the
        // outer at the inner ")".
        if (imageSetDepth_ == 0 && (name.compare("image-set", Qt::CaseInsensitive) == 0 ||
                                    name.compare("-webkit-image-set", Qt::CaseInsensitive) == 0)) {
            imageSetDepth_ = depth_;
        }
    }

    // The rest of a url( ... ): a quoted one is a string in a function; an unquoted one runs to
    // the ")" and names nothing when it holds a quote, a "(" or a blank before its end.
    void url() {
        skipSpace();
        if (byte(i_) == '"' || byte(i_) == '\'') {
            const qsizetype start = i_ + 1;
            QByteArray text;
            if (readString(text)) {
                note(text, start);
            }
            // The ")" is left for run(), which takes back the depth that function() added. The
            // unquoted form below reads its own ")", so it lowers the depth itself.
            return;
        }
        --depth_;
        const qsizetype start = i_;
        QByteArray text;
        bool bad = false;
        while (i_ < s_.size()) {
            const auto c = byte(i_);
            if (c == ')') {
                ++i_;
                break;
            }
            // Blanks are allowed only before the ")" or the end: `url( a.png )` notes a.png with
            // offset 5, while `url(a b.png)` notes nothing.
            if (cssSpace(c)) {
                skipSpace();
                if (byte(i_) != ')' && i_ < s_.size()) {
                    bad = true;
                }
                continue;
            }
            if (c == '"' || c == '\'' || c == '(' || c < 0x20 || c == 0x7F) {
                // Reading goes on to the ")" even when the address is bad, so that its remains are
                // not taken for strings or functions of their own.
                bad = true;
                ++i_;
            } else if (c == '\\') {
                if (escapeStarts(i_)) {
                    readEscape(text);
                } else {
                    bad = true;
                    ++i_;
                }
            } else {
                text += static_cast<char>(c);
                ++i_;
            }
        }
        if (!bad) {
            note(text, start);
        }
    }

    QByteArrayView s_;
    qsizetype i_ = 0;
    int depth_ = 0;
    // The depth of the parentheses of an image-set() being read, whose strings are pictures.
    int imageSetDepth_ = 0;
    bool importNext_ = false;
    std::vector<CssReader::Url> urls_;
};

} // namespace

// The view is read in place, so its bytes must stay valid during the call; the addresses returned
// are copies of their own.
std::vector<CssReader::Url> CssReader::read(QByteArrayView css) {
    return CssWalk(css).run();
}
