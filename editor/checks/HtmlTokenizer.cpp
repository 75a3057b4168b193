#include "HtmlTokenizer.h"

#include "checks/CharacterReference.h"

#include <cstring>

namespace {

bool tokenBlank(char c) {
    // A carriage return counts as the line feed it is read as.
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool asciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The text of U+FFFD, which a NUL in a name or value is read as.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool startsWithNoCase(QByteArrayView text, qsizetype at, QByteArrayView lower) {
    if (text.size() - at < lower.size()) {
        return false;
    }
    for (qsizetype k = 0; k < lower.size(); ++k) {
        if (lowered(text[at + k]) != lower[k]) {
            return false;
        }
    }
    return true;
}

} // namespace

HtmlTokenizer::HtmlTokenizer(QByteArrayView utf8)
    : text_(utf8), data_(utf8.data()), size_(utf8.size()) {}

void HtmlTokenizer::setState(State state, HtmlTag end) {
    state_ = state;
    end_ = end;
    endName_ = HtmlTags::name(end).toByteArray();
}

void HtmlTokenizer::textRun(qsizetype from, qsizetype to) {
    token_.kind = Token::Kind::Text;
    token_.begin = from;
    token_.end = to;
}

const HtmlTokenizer::Token& HtmlTokenizer::next(bool cdata) {
    if (pending_) {
        pending_ = false;
        std::swap(token_, next_);
        return token_;
    }
    if (pos_ >= size_) {
        token_.kind = Token::Kind::End;
        token_.begin = token_.end = size_;
        return token_;
    }
    if (state_ == State::PlainText) {
        textRun(pos_, size_);
        pos_ = size_;
        return token_;
    }
    if (state_ != State::Data) {
        const qsizetype end = state_ == State::ScriptData ? scriptEnd(pos_) : rawTextEnd(pos_);
        const qsizetype from = pos_;
        state_ = State::Data;
        if (end < size_) {
            // The end tag, read as any tag (its attributes come to nothing).
            std::swap(token_, next_);
            pending_ = tag(end, true);
            std::swap(token_, next_);
        }
        if (!pending_) {
            pos_ = size_;
        }
        if (end > from) {
            textRun(from, end);
            return token_;
        }
        return next(cdata);
    }
    const qsizetype from = pos_;
    qsizetype i = pos_;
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
        if (!last && asciiLetter(c)) {
            complete = tag(at, false);
        } else if (!last && c == '/') {
            const char d = at + 2 < size_ ? data_[at + 2] : '\0';
            if (at + 2 >= size_) {
                markup = false;
            } else if (asciiLetter(d)) {
                complete = tag(at, true);
            } else if (d == '>') {
                // "</>" is nothing at all.
                pos_ = at + 3;
                if (text) {
                    std::swap(token_, next_);
                    textRun(from, at);
                    return token_;
                }
                return next(cdata);
            } else {
                bogusComment(at, at + 2);
            }
        } else if (!last && c == '!') {
            if (text_.sliced(at + 2).startsWith("--")) {
                comment(at, at + 4);
            } else if (startsWithNoCase(text_, at + 2, "doctype")) {
                const void* gt = std::memchr(data_ + at, '>', static_cast<std::size_t>(size_ - at));
                pos_ = gt ? static_cast<const char*>(gt) - data_ + 1 : size_;
                token_.kind = Token::Kind::Doctype;
                token_.begin = at;
                token_.end = pos_;
            } else if (cdata && text_.sliced(at + 2).startsWith("[CDATA[")) {
                const qsizetype close = text_.indexOf("]]>", at + 9);
                token_.kind = Token::Kind::Cdata;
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
                std::swap(token_, next_);
            }
            i = at + 1;
            continue;
        }
        if (!complete) {
            // A tag that the text ends inside is no tag.
            pos_ = size_;
            if (text) {
                std::swap(token_, next_);
                textRun(from, at);
                return token_;
            }
            token_.kind = Token::Kind::End;
            token_.begin = token_.end = size_;
            return token_;
        }
        if (text) {
            pending_ = true;
            std::swap(token_, next_);
            textRun(from, at);
        }
        return token_;
    }
}

void HtmlTokenizer::bogusComment(qsizetype from, qsizetype contentFrom) {
    const void* gt =
        std::memchr(data_ + contentFrom, '>', static_cast<std::size_t>(size_ - contentFrom));
    pos_ = gt ? static_cast<const char*>(gt) - data_ + 1 : size_;
    token_.kind = Token::Kind::Comment;
    token_.begin = from;
    token_.end = pos_;
}

void HtmlTokenizer::comment(qsizetype from, qsizetype contentFrom) {
    enum class S { Start, StartDash, Body, EndDash, End, Bang } s = S::Start;
    qsizetype i = contentFrom;
    qsizetype end = size_;
    for (; i < size_; ++i) {
        const char c = data_[i];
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
                const void* dash = std::memchr(data_ + i, '-', static_cast<std::size_t>(size_ - i));
                i = dash ? static_cast<const char*>(dash) - data_ - 1 : size_;
            }
            break;
        case S::EndDash:
            s = c == '-' ? S::End : S::Body;
            break;
        case S::End:
            closed = c == '>';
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
    pos_ = end;
    token_.kind = Token::Kind::Comment;
    token_.begin = from;
    token_.end = end;
}

qsizetype HtmlTokenizer::tagName(qsizetype at, HtmlTag& found) {
    qsizetype i = at;
    bool plain = true;
    while (i < size_) {
        const char c = data_[i];
        if (tokenBlank(c) || c == '/' || c == '>') {
            break;
        }
        plain = plain && !(c >= 'A' && c <= 'Z') && c != '\0';
        ++i;
    }
    if (plain) {
        found = HtmlTags::find(text_.sliced(at, i - at));
        return i;
    }
    QByteArray name;
    for (qsizetype k = at; k < i; ++k) {
        if (data_[k] == '\0') {
            name += kReplacement;
        } else {
            name += lowered(data_[k]);
        }
    }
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
            plain = data_[k] != '&' && data_[k] != '\0' && data_[k] != '\r';
        }
    } else {
        while (end < size_ && !tokenBlank(data_[end]) && data_[end] != '>') {
            plain = plain && data_[end] != '&' && data_[end] != '\0';
            ++end;
        }
        if (end >= size_) {
            return -1;
        }
    }
    a.valueStart = from;
    a.verbatim = plain;
    if (plain) {
        a.valueFrom = from;
        a.valueSize = end - from;
        a.valueInScratch = false;
        return quoted ? end + 1 : end;
    }
    // References, NULs and carriage returns (a CR LF is one line feed, as is a lone CR).
    a.valueInScratch = true;
    a.valueFrom = scratch_.size();
    for (qsizetype k = from; k < end;) {
        const char c = data_[k];
        if (c == '&') {
            const qsizetype taken = CharacterReference::readInAttribute(text_, k, scratch_);
            // A reference ends at a character no name nor number holds, as the value does.
            if (taken > 0) {
                k += taken;
                continue;
            }
            scratch_ += '&';
            ++k;
        } else if (c == '\0') {
            scratch_ += kReplacement;
            ++k;
        } else if (c == '\r') {
            scratch_ += '\n';
            k += k + 1 < end && data_[k + 1] == '\n' ? 2 : 1;
        } else {
            scratch_ += c;
            ++k;
        }
    }
    a.valueSize = scratch_.size() - a.valueFrom;
    return quoted ? end + 1 : end;
}

bool HtmlTokenizer::tag(qsizetype at, bool endTag) {
    raw_.clear();
    scratch_.clear();
    token_.attributes.clear();
    token_.kind = endTag ? Token::Kind::EndTag : Token::Kind::StartTag;
    token_.begin = at;
    token_.selfClosing = false;
    qsizetype i = tagName(at + (endTag ? 2 : 1), token_.tag);
    while (true) {
        while (i < size_ && tokenBlank(data_[i])) {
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
            ++i;
            continue;
        }
        // A name: its first character whatever it is, then up to a blank, "/", "=" or ">".
        RawAttribute a{};
        const qsizetype nameFrom = i++;
        bool plainName = !(c >= 'A' && c <= 'Z') && c != '\0';
        while (i < size_ && !tokenBlank(data_[i]) && data_[i] != '/' && data_[i] != '=' &&
               data_[i] != '>') {
            plainName = plainName && !(data_[i] >= 'A' && data_[i] <= 'Z') && data_[i] != '\0';
            ++i;
        }
        if (i >= size_) {
            return false;
        }
        if (plainName) {
            a.nameFrom = nameFrom;
            a.nameSize = i - nameFrom;
        } else {
            a.nameInScratch = true;
            a.nameFrom = scratch_.size();
            for (qsizetype k = nameFrom; k < i; ++k) {
                if (data_[k] == '\0') {
                    scratch_ += kReplacement;
                } else {
                    scratch_ += lowered(data_[k]);
                }
            }
            a.nameSize = scratch_.size() - a.nameFrom;
        }
        while (i < size_ && tokenBlank(data_[i])) {
            ++i;
        }
        if (i >= size_) {
            return false;
        }
        if (data_[i] == '=') {
            ++i;
            while (i < size_ && tokenBlank(data_[i])) {
                ++i;
            }
            if (i >= size_) {
                return false;
            }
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
    if (endTag) {
        return true;
    }
    const auto view = [this](qsizetype from, qsizetype size, bool inScratch) {
        return inScratch ? QByteArrayView(scratch_).sliced(from, size) : text_.sliced(from, size);
    };
    for (const RawAttribute& a : raw_) {
        const QByteArrayView name = view(a.nameFrom, a.nameSize, a.nameInScratch);
        bool repeated = false;
        for (const PageFactsBuilder::Attribute& before : token_.attributes) {
            repeated = repeated || before.name == name;
        }
        if (!repeated) {
            token_.attributes.push_back(
                {name, view(a.valueFrom, a.valueSize, a.valueInScratch), a.valueStart, a.verbatim});
        }
    }
    return true;
}

// Whether an end tag of the element whose text is read starts at `at` ("</" then its name in
// any case, then a blank, "/" or ">").
bool HtmlTokenizer::endTagAt(qsizetype at) const {
    const qsizetype after = at + 2 + endName_.size();
    return after < size_ && data_[at + 1] == '/' && startsWithNoCase(text_, at + 2, endName_) &&
           (tokenBlank(data_[after]) || data_[after] == '/' || data_[after] == '>');
}

qsizetype HtmlTokenizer::rawTextEnd(qsizetype from) const {
    for (qsizetype i = from; i < size_;) {
        const void* lt = std::memchr(data_ + i, '<', static_cast<std::size_t>(size_ - i));
        if (!lt) {
            break;
        }
        const qsizetype at = static_cast<const char*>(lt) - data_;
        if (endTagAt(at)) {
            return at;
        }
        i = at + 1;
    }
    return size_;
}

// Where a script's text ends: at its end tag, unless that stands in what a browser reads as
// an HTML comment holding a <script> ("<!-- <script>...</script> -->"), as old pages hid
// their scripts from older browsers.
qsizetype HtmlTokenizer::scriptEnd(qsizetype from) const {
    enum class S { Data, Escaped, Dash, DashDash, Double, DoubleDash, DoubleDashDash };
    S s = S::Data;
    // After "<" + letters: whether they spell "script" and a blank, "/" or ">" follows.
    const auto scriptWord = [this](qsizetype at) {
        return startsWithNoCase(text_, at, "script") && at + 6 < size_ &&
               (tokenBlank(data_[at + 6]) || data_[at + 6] == '/' || data_[at + 6] == '>');
    };
    for (qsizetype i = from; i < size_; ++i) {
        const char c = data_[i];
        switch (s) {
        case S::Data:
            if (c == '<') {
                if (endTagAt(i)) {
                    return i;
                }
                if (text_.sliced(i).startsWith("<!--")) {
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
                if (endTagAt(i)) {
                    return i;
                }
                s = S::Escaped;
                if (i + 1 < size_ && asciiLetter(data_[i + 1]) && scriptWord(i + 1)) {
                    s = S::Double;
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
                if (i + 1 < size_ && data_[i + 1] == '/' && scriptWord(i + 2)) {
                    s = S::Escaped;
                    i += 7;
                }
            } else {
                s = c == '>' && s == S::DoubleDashDash ? S::Data : S::Double;
            }
            break;
        }
    }
    return size_;
}
