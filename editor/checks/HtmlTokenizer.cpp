/*
 * Walks a page's bytes once, from front to back, and hands out one token per call of next().
 * Because text is only known to end where markup begins, the tag or comment after it is often read
 * in the same step, parked in next_ and returned by the following call. The two token objects are
 * swapped rather than copied. Attributes are first collected as offsets and turned into views once
 * the tag is complete. After a start tag whose content is plain text, the caller has to call
 * setState() before the next call of next().
 */
#include "HtmlTokenizer.h"

#include "checks/CharacterReference.h"
#include "checks/PageChars.h"
#include "checks/TextEnds.h"

#include <cstring>

// Only a view is kept: the bytes must outlive the tokenizer and the attribute views in its tokens.
HtmlTokenizer::HtmlTokenizer(QByteArrayView utf8)
    : text_(utf8), data_(utf8.data()), size_(utf8.size()) {}

// Takes effect at the next read from the text, which is in time because nothing is read ahead past
// a start tag that has been returned. Except for PlainText, the state lasts for one run and falls
// back to Data.
void HtmlTokenizer::setState(State state, HtmlTag end) {
    state_ = state;
    end_ = end;
    endName_ = HtmlTags::name(end).toByteArray();
}

// Sets only the kind and the range; the tag and attributes keep what an earlier token left there
// and mean nothing for text.
void HtmlTokenizer::textRun(qsizetype from, qsizetype to) {
    token_.kind = Token::Kind::Text;
    token_.begin = from;
    token_.end = to;
}

// A "</>" found after text is saved in glued_ for the following call, while one found with no text
// before it applies to the token of this call. In "ab</><b>" the first call returns the text 0 to
// 2 and sets glued_ to 2; the second returns the tag with begin 5 and origin 2.
const HtmlTokenizer::Token& HtmlTokenizer::next(bool cdata) {
    const qsizetype before = glued_;
    glued_ = -1;
    read(cdata);
    const qsizetype glue = before >= 0 ? before : gluedNow_;
    gluedNow_ = -1;
    token_.origin = glue >= 0 ? glue : token_.begin;
    return token_;
}

// Expects a tag token read from this same text, whose last byte is ">". "<path/>" gives "path",
// and "</g >" gives "g " with its blank.
QByteArrayView HtmlTokenizer::writtenName(QByteArrayView text, const Token& tag) {
    const qsizetype from = tag.origin + 1;
    qsizetype to = tag.end - 1;
    if (text[from] == '/') {
        return text.sliced(from + 1, to - from - 1);
    }
    for (qsizetype k = from; k < to; ++k) {
        const char c = text[k];
        if (c == ' ' || (c >= '\t' && c <= '\r') || c == '/') {
            // Shortening the range also ends the loop.
            to = k;
        }
    }
    return text.sliced(from, to - from);
}

const HtmlTokenizer::Token& HtmlTokenizer::read(bool cdata) {
    // The swap also brings back the tag's attributes. Their views still hold, since scratch_ is
    // cleared only when another tag is read.
    if (pending_) {
        pending_ = false;
        std::swap(token_, next_);
        return token_;
    }
    if (pos_ >= size_) {
        token_.kind = Token::Kind::End;
        // In "ab<b cl" the text ends inside the tag: the text token covers 0 to 2, and the End
        // token 2 to 7.
        token_.begin = dropped_ >= 0 ? dropped_ : size_;
        token_.end = size_;
        return token_;
    }
    // Nothing ends plain text, so the state isn't reset and the rest of the page is one token.
    if (state_ == State::PlainText) {
        textRun(pos_, size_);
        pos_ = size_;
        return token_;
    }
    if (state_ != State::Data) {
        const qsizetype end = state_ == State::ScriptData
                                  ? TextEnds::script(text_, pos_)
                                  : TextEnds::rawText(text_, pos_, endName_);
        const qsizetype from = pos_;
        state_ = State::Data;
        if (end < size_) {
            // The end tag, read as any tag (its attributes come to nothing).
            std::swap(token_, next_);
            // tag() writes into token_, so the swaps around it put the end tag into next_ and
            // leave token_ free for the text before it.
            pending_ = tag(end, true);
            std::swap(token_, next_);
        }
        if (!pending_ && end < size_) {
            dropped_ = end;
        }
        if (!pending_) {
            pos_ = size_;
        }
        if (end > from) {
            textRun(from, end);
            return token_;
        }
        // With no text in between, as in an empty script, the next read gives the parked end tag,
        // or End when there is none.
        return read(cdata);
    }
    const qsizetype from = pos_;
    qsizetype i = pos_;
    // Each round looks at one "<". If it opens no markup the search goes on behind it while from
    // stays put, so "a < b" comes out as a single text token.
    while (true) {
        const void* found = std::memchr(data_ + i, '<', static_cast<std::size_t>(size_ - i));
        if (!found) {
            pos_ = size_;
            textRun(from, size_);
            return token_;
        }
        const qsizetype at = static_cast<const char*>(found) - data_;
        const char c = at + 1 < size_ ? data_[at + 1] : '\0';
        const bool last = at + 1 >= size_;
        // The markup is read into the token after the text before it, when there is text.
        const bool text = at > from;
        if (text) {
            std::swap(token_, next_);
        }
        bool markup = true;
        bool complete = true;
        if (!last && PageChars::asciiLetter(c)) {
            complete = tag(at, false);
        } else if (!last && c == '/') {
            const char d = at + 2 < size_ ? data_[at + 2] : '\0';
            if (at + 2 >= size_) {
                // A "</" at the very end of the page stays text.
                markup = false;
            } else if (PageChars::asciiLetter(d)) {
                complete = tag(at, true);
            } else if (d == '>') {
                // "</>" is nothing at all.
                pos_ = at + 3;
                if (text) {
                    glued_ = at;
                } else if (gluedNow_ < 0) {
                    // Only the first of several in a row is kept: in "</></><b>" the tag's origin
                    // is 0.
                    gluedNow_ = at;
                }
                if (text) {
                    std::swap(token_, next_);
                    textRun(from, at);
                    return token_;
                }
                return read(cdata);
            } else {
                bogusComment(at, at + 2);
            }
        } else if (!last && c == '!' && text) {
            // Whether "<![CDATA[" opens a section depends on what the text before does to
            // the tree: the text goes first.
            std::swap(token_, next_);
            // The position goes back to the "<", so the next call reads this markup afresh with
            // the cdata value the caller passes then.
            pos_ = at;
            textRun(from, at);
            return token_;
        } else if (!last && c == '!') {
            if (text_.sliced(at + 2).startsWith("--")) {
                pos_ = TextEnds::comment(text_, at + 4);
                token_.kind = Token::Kind::Comment;
                token_.begin = at;
                token_.end = pos_;
            } else if (PageChars::startsWithNoCase(text_, at + 2, "doctype")) {
                const void* gt = std::memchr(data_ + at, '>', static_cast<std::size_t>(size_ - at));
                pos_ = gt ? static_cast<const char*>(gt) - data_ + 1 : size_;
                token_.kind = Token::Kind::Doctype;
                token_.begin = at;
                token_.end = pos_;
            } else if (cdata && text_.sliced(at + 2).startsWith("[CDATA[")) {
                const qsizetype close = text_.indexOf("]]>", at + 9);
                token_.kind = Token::Kind::Cdata;
                // The token covers the characters between the 9 bytes of "<![CDATA[" and the
                // "]]>", whereas a comment token includes its markers. A section that is never
                // closed runs to the end of the page.
                token_.begin = at + 9;
                token_.end = close < 0 ? size_ : close;
                pos_ = close < 0 ? size_ : close + 3;
            } else {
                bogusComment(at, at + 2);
            }
        } else if (!last && c == '?') {
            bogusComment(at, at + 1);
        } else {
            markup = false;
        }
        if (!markup) {
            if (text) {
                // Undoes the swap made above, since no token was read ahead after all.
                std::swap(token_, next_);
            }
            i = at + 1;
            continue;
        }
        if (!complete) {
            // A tag that the text ends inside is no tag.
            pos_ = size_;
            dropped_ = at;
            if (text) {
                std::swap(token_, next_);
                textRun(from, at);
                return token_;
            }
            return read(cdata);
        }
        if (text) {
            // pos_ already lies behind the markup; the next call returns it from next_ without
            // reading on.
            pending_ = true;
            std::swap(token_, next_);
            textRun(from, at);
        }
        return token_;
    }
}

// The comment ends at the first ">" from contentFrom on, or at the end of the page if there is
// none. "<!>" is therefore a whole comment of three bytes.
void HtmlTokenizer::bogusComment(qsizetype from, qsizetype contentFrom) {
    const void* gt =
        std::memchr(data_ + contentFrom, '>', static_cast<std::size_t>(size_ - contentFrom));
    pos_ = gt ? static_cast<const char*>(gt) - data_ + 1 : size_;
    token_.kind = Token::Kind::Comment;
    token_.begin = from;
    token_.end = pos_;
}

// Returns where the name ends. A name that can't be looked up as written is converted in a local
// buffer, since only the enum value is kept.
qsizetype HtmlTokenizer::tagName(qsizetype at, HtmlTag& found) {
    qsizetype i = at;
    while (i < size_ && !PageChars::blank(data_[i]) && data_[i] != '/' && data_[i] != '>') {
        ++i;
    }
    const QByteArrayView written = text_.sliced(at, i - at);
    if (PageChars::plainName(written)) {
        found = HtmlTags::find(written);
        return i;
    }
    QByteArray name;
    PageChars::appendName(text_, at, i, name);
    found = HtmlTags::find(name);
    return i;
}

// Reads the value at `at` (after "=" and blanks) into a, and answers where the value ends
// (after its closing quote), or -1 when the text ends first.
qsizetype HtmlTokenizer::attributeValue(qsizetype at, RawAttribute& a) {
    const char quote = data_[at];
    const bool quoted = quote == '"' || quote == '\'';
    const qsizetype from = quoted ? at + 1 : at;
    qsizetype end = from;
    bool plain = true;
    if (quoted) {
        const void* close =
            std::memchr(data_ + from, quote, static_cast<std::size_t>(size_ - from));
        if (!close) {
            return -1;
        }
        end = static_cast<const char*>(close) - data_;
        for (qsizetype k = from; k < end && plain; ++k) {
            plain = !PageChars::needsCare(data_[k]);
        }
    } else {
        // A "/" doesn't end an unquoted value: "<a href=x/>" has the value "x/" and isn't
        // self-closing.
        while (end < size_ && !PageChars::blank(data_[end]) && data_[end] != '>') {
            plain = plain && !PageChars::needsCare(data_[end]);
            ++end;
        }
        if (end >= size_) {
            return -1;
        }
    }
    a.valueStart = from;
    // Holds until the slower pass below finds a difference. A plain value needs no copy, and its
    // view goes straight into the page's text.
    a.verbatim = true;
    a.valueFrom = from;
    a.valueSize = end - from;
    a.valueInScratch = false;
    if (plain) {
        return quoted ? end + 1 : end;
    }
    // scratch_ is shared by the names and values of the whole tag, so this value is known by its
    // offset and size in it.
    const qsizetype into = scratch_.size();
    for (qsizetype k = from; k < end;) {
        if (data_[k] == '&') {
            // A reference ends at a character no name nor number holds, as the value does.
            const qsizetype taken = CharacterReference::readInAttribute(text_, k, scratch_);
            if (taken > 0) {
                // An unquoted value is placed after the references it starts with, as the
                // parser that builds the whole tree places it.
                a.valueStart += !quoted && a.valueStart == k ? taken : 0;
                k += taken;
                continue;
            }
            scratch_ += '&';
            ++k;
        } else {
            k += PageChars::appendRead(text_, k, scratch_);
        }
    }
    // As it is written, unless something was read as another thing.
    if (QByteArrayView(scratch_).sliced(into) == text_.sliced(from, end - from)) {
        // Takes the copy back out, so the value is viewed in the text and stays verbatim.
        scratch_.truncate(into);
        return quoted ? end + 1 : end;
    }
    a.verbatim = false;
    a.valueInScratch = true;
    a.valueFrom = into;
    a.valueSize = scratch_.size() - into;
    return quoted ? end + 1 : end;
}

// Answers false when the page ends before the closing ">". token_ is then half filled and pos_
// hasn't moved, so the caller has to discard the token.
bool HtmlTokenizer::tag(qsizetype at, bool endTag) {
    // Clearing these ends the life of the attribute views handed out with the previous tag.
    raw_.clear();
    scratch_.clear();
    token_.attributes.clear();
    token_.kind = endTag ? Token::Kind::EndTag : Token::Kind::StartTag;
    token_.begin = at;
    token_.selfClosing = false;
    qsizetype i = tagName(at + (endTag ? 2 : 1), token_.tag);
    while (true) {
        while (i < size_ && PageChars::blank(data_[i])) {
            ++i;
        }
        if (i >= size_) {
            return false;
        }
        const char c = data_[i];
        if (c == '>') {
            break;
        }
        if (c == '/') {
            if (i + 1 >= size_) {
                return false;
            }
            if (data_[i + 1] == '>') {
                token_.selfClosing = true;
                ++i;
                break;
            }
            // A "/" not followed by ">" merely separates: "<a/b>" has the attribute "b".
            ++i;
            continue;
        }
        // A name: its first character whatever it is, then up to a PageChars::blank, "/", "=" or
        // ">".
        RawAttribute a{};
        // A value never written stands where the name does.
        const qsizetype nameFrom = i++;
        // The first character was taken unseen, so even an "=" can start a name: "<a =b>" has an
        // attribute named "=b". It also means each round moves forward.
        while (i < size_ && !PageChars::blank(data_[i]) && data_[i] != '/' && data_[i] != '=' &&
               data_[i] != '>') {
            ++i;
        }
        if (i >= size_) {
            return false;
        }
        // A NUL that starts a name is left out of it (elsewhere it is read as U+FFFD).
        const qsizetype nameStart = nameFrom + (c == '\0' ? 1 : 0);
        a.valueStart = nameStart;
        if (PageChars::plainName(text_.sliced(nameStart, i - nameStart))) {
            a.nameFrom = nameStart;
            a.nameSize = i - nameStart;
        } else {
            a.nameInScratch = true;
            a.nameFrom = scratch_.size();
            PageChars::appendName(text_, nameStart, i, scratch_);
            a.nameSize = scratch_.size() - a.nameFrom;
        }
        while (i < size_ && PageChars::blank(data_[i])) {
            ++i;
        }
        if (i >= size_) {
            return false;
        }
        if (data_[i] == '=') {
            ++i;
            while (i < size_ && PageChars::blank(data_[i])) {
                ++i;
            }
            if (i >= size_) {
                return false;
            }
            // In "<a b=>" the ">" closes the tag and b has an empty value that isn't verbatim, as
            // if no "=" were there.
            if (data_[i] != '>') {
                i = attributeValue(i, a);
                if (i < 0) {
                    return false;
                }
            }
        }
        raw_.push_back(a);
    }
    pos_ = i + 1;
    token_.end = pos_;
    // An end tag's attributes are read only to find its ">", and the token carries none.
    if (endTag) {
        return true;
    }
    // Views are made only now because scratch_ may move in memory while it grows; the offsets in
    // raw_ survive that.
    const auto view = [this](qsizetype from, qsizetype size, bool inScratch) {
        return inScratch ? QByteArrayView(scratch_).sliced(from, size) : text_.sliced(from, size);
    };
    for (const RawAttribute& a : raw_) {
        const QByteArrayView name = view(a.nameFrom, a.nameSize, a.nameInScratch);
        bool repeated = false;
        for (const PageFactsBuilder::Attribute& before : token_.attributes) {
            // Names are compared after conversion to lower case, so "<a ID=x id=y>" keeps only the
            // value "x".
            repeated = repeated || before.name == name;
        }
        if (!repeated) {
            token_.attributes.push_back(
                {name, view(a.valueFrom, a.valueSize, a.valueInScratch), a.valueStart, a.verbatim});
        }
    }
    return true;
}
