#include "PageFactsBuilder.h"

#include "checks/CssReader.h"
#include "checks/PageChars.h"

namespace {

bool asciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Where the value's character `index` was written: exact when the value stands in the page as
// it is, else (character references, line breaks) the start of the value.
qsizetype inValue(const PageFactsBuilder::Attribute& a, qsizetype index) {
    return a.verbatim ? a.valueStart + index : a.valueStart;
}

} // namespace

PageFactsBuilder::PageFactsBuilder(QByteArrayView utf8, PageFacts& facts)
    : text_(utf8), places_(utf8), facts_(facts) {}

void PageFactsBuilder::add(const QString& url, qsizetype offset) {
    facts_.references.push_back({url, places_.at(offset), !facts_.base.isEmpty()});
}

void PageFactsBuilder::attributeUrl(const Attribute& a) {
    // Browsers drop the ASCII blanks around an address.
    const QByteArrayView value = a.value;
    qsizetype from = 0, to = value.size();
    while (from < to && asciiBlank(value[from])) {
        ++from;
    }
    while (to > from && asciiBlank(value[to - 1])) {
        --to;
    }
    add(QString::fromUtf8(value.sliced(from, to - from)), inValue(a, from));
}

// Each candidate's address of a srcset: the words that start the comma-separated candidates,
// the descriptors ("2x", "480w") after them aside.
void PageFactsBuilder::srcset(const Attribute& a) {
    const QByteArrayView v = a.value;
    qsizetype i = 0;
    while (i < v.size()) {
        while (i < v.size() && (asciiBlank(v[i]) || v[i] == ',')) {
            ++i;
        }
        const qsizetype from = i;
        while (i < v.size() && !asciiBlank(v[i])) {
            ++i;
        }
        qsizetype to = i;
        const bool commaEnded = to > from && v[to - 1] == ',';
        while (to > from && v[to - 1] == ',') {
            --to;
        }
        if (to > from) {
            add(QString::fromUtf8(v.sliced(from, to - from)), inValue(a, from));
        }
        if (commaEnded) {
            continue;
        }
        // The descriptors, up to the comma outside parentheses that ends the candidate.
        int depth = 0;
        while (i < v.size() && !(v[i] == ',' && depth == 0)) {
            depth += v[i] == '(' ? 1 : v[i] == ')' && depth > 0 ? -1 : 0;
            ++i;
        }
    }
}

void PageFactsBuilder::css(const Attribute& a) {
    for (const CssReader::Url& u : CssReader::read(a.value)) {
        add(u.url.trimmed(), inValue(a, u.offset));
    }
}

PageFactsBuilder::Mark PageFactsBuilder::mark() const {
    return {facts_.references.size(), facts_.imagesWithoutAlt.size(), facts_.base, facts_.ids};
}

void PageFactsBuilder::rollBack(const Mark& mark) {
    facts_.references.resize(mark.references);
    facts_.imagesWithoutAlt.resize(mark.images);
    facts_.base = mark.base;
    facts_.ids = mark.ids;
}

void PageFactsBuilder::styleText(qsizetype from, qsizetype to) {
    // Its text stands in the page as it is (no character references are read in it).
    for (const CssReader::Url& u : CssReader::read(text_.sliced(from, to - from))) {
        add(u.url.trimmed(), from + u.offset);
    }
}

void PageFactsBuilder::element(HtmlTag tag, Space space, std::span<const Attribute> attributes,
                               qsizetype tagOffset) {
    const bool html = space == Space::Html;
    const bool svg = space == Space::Svg;
    const auto is = [&](HtmlTag t) { return html && tag == t; };
    using T = HtmlTag;
    const Attribute* type = nullptr;
    bool hasAlt = false;
    for (const Attribute& a : attributes) {
        if (!type && PageChars::named(a.name, "type")) {
            type = &a;
        }
        hasAlt = hasAlt || PageChars::named(a.name, "alt");
    }
    // Placed before its attributes' references, so that places are asked for in the order of
    // the text.
    if (is(T::Img) && !hasAlt) {
        facts_.imagesWithoutAlt.push_back(places_.at(tagOffset));
    }
    for (const Attribute& a : attributes) {
        const QByteArrayView n = a.name;
        if (PageChars::named(n, "id") || (PageChars::named(n, "name") && is(T::A))) {
            facts_.ids.insert(QString::fromUtf8(a.value));
        } else if (PageChars::named(n, "href")) {
            if (is(T::A) || is(T::Area) || is(T::Link) || svg) {
                attributeUrl(a);
            } else if (is(T::Base) && facts_.base.isEmpty()) {
                // Read from the page's place; what follows is read from the base.
                facts_.base = QString::fromUtf8(a.value).trimmed();
            }
        } else if (PageChars::named(n, "src")) {
            if (is(T::Img) || is(T::Script) || is(T::Iframe) || is(T::Audio) || is(T::Video) ||
                is(T::Source) || is(T::Track) || is(T::Embed) ||
                (is(T::Input) && type && type->value.compare("image", Qt::CaseInsensitive) == 0)) {
                attributeUrl(a);
            }
        } else if (PageChars::named(n, "srcset") && (is(T::Img) || is(T::Source))) {
            srcset(a);
        } else if ((PageChars::named(n, "poster") && is(T::Video)) ||
                   (PageChars::named(n, "data") && is(T::Object))) {
            attributeUrl(a);
        } else if (PageChars::named(n, "style")) {
            css(a);
        }
    }
}
