/*
 * Parses a page with gumbo and replays its tree to a PageFactsBuilder in source order. GumboWalk
 * flattens the tree into Written entries, each with a byte offset into the page; readPage sorts
 * them, drops the parser's copies and hands over the rest one by one. Offsets come from
 * subtracting the start of the UTF-8 buffer from gumbo's pointers into it, so both that buffer and
 * the parser's output must stay alive until the replay is over. The facts can then be put into
 * sorted text for comparing.
 */
#include "GumboPageReader.h"

#include "checks/HtmlTag.h"
#include "checks/PageFactsBuilder.h"
#include "checks/PageText.h"

#include <algorithm>
#include <cstring>
#include <gumbo.h>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using Space = PageFactsBuilder::Space;

// One element's tag (or one attribute of <html> and <body>, which later tags add to) or one
// run of a <style>'s text, where it is written.
struct Written {
    // In bytes of the UTF-8 text, and the key the entries are sorted by.
    qsizetype offset = 0;
    // Null marks a run of style text; readPage tells the two kinds of entry apart by this.
    const GumboNode* node = nullptr;
    // Set for attributes of html and body: readPage then hands over this one alone instead of the
    // element's whole list.
    const GumboAttribute* single = nullptr;
    qsizetype textLength = -1;
};

class GumboWalk {
public:
    explicit GumboWalk(const QByteArray& utf8) : text_(utf8) {}

    // Walks in document order with a stack of its own, so deeply nested markup does not deepen the
    // call stack.
    std::vector<Written> walk(const GumboNode* root) {
        std::vector<Written> found;
        std::vector<const GumboNode*> stack{root};
        while (!stack.empty()) {
            const GumboNode* node = stack.back();
            stack.pop_back();
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE &&
                node->type != GUMBO_NODE_DOCUMENT) {
                continue;
            }
            const GumboVector& children = node->type == GUMBO_NODE_DOCUMENT
                                              ? node->v.document.children
                                              : node->v.element.children;
            if (node->type != GUMBO_NODE_DOCUMENT) {
                note(node, children, found);
            }
            // Pushed last to first so that the first child is popped first: children A, B, C go on
            // as C, B, A and are visited as A, B, C. Entries with equal offsets keep this order
            // through the stable sort.
            for (unsigned k = children.length; k > 0; --k) {
                stack.push_back(static_cast<const GumboNode*>(children.data[k - 1]));
            }
        }
        return found;
    }

    // A pointer outside the text, null included, gives 0; the end of the text counts as inside and
    // gives its size.
    qsizetype offsetOf(const char* p) const {
        return p >= text_.constData() && p <= text_.constData() + text_.size()
                   ? p - text_.constData()
                   : 0;
    }

    // Finds where the value starts inside its quotes and whether it stands in the page exactly as
    // decoded. For href="a&amp;b" the raw length is 9 and quotes is 2, leaving 7 bytes against the
    // 3 of a&b, so same is false and the offset is one past the opening quote.
    PageFactsBuilder::Attribute attribute(const GumboAttribute& a) const {
        const std::size_t raw = a.original_value.length;
        // A quote that starts the value as written, right after "=" and blanks; an unquoted
        // value may start with one too, after a reference (href=&amp"x).
        const qsizetype at = offsetOf(a.original_value.data);
        // At offset 0 there is no byte before the value to look at.
        const char before = at > 0 ? text_[at - 1] : '\0';
        const bool quoted = raw > 0 &&
                            (a.original_value.data[0] == '"' || a.original_value.data[0] == '\'') &&
                            (before == '=' || before == ' ' || before == '\t' || before == '\n' ||
                             before == '\f' || before == '\r');
        const std::size_t quotes = quoted ? 2 : 0;
        const std::size_t length = std::strlen(a.value);
        const bool same = raw >= quotes && raw - quotes == length &&
                          std::memcmp(a.original_value.data + quotes / 2, a.value, length) == 0;
        return {QByteArrayView(a.name), QByteArrayView(a.value), at + (quoted ? 1 : 0), same};
    }

private:
    // Elements with neither a written tag nor attributes, such as a tbody the parser implied, get
    // no entry. An html or body without attributes gets none either.
    void note(const GumboNode* node, const GumboVector& children, std::vector<Written>& found) {
        const GumboElement& e = node->v.element;
        const bool mergeable = e.tag_namespace == GUMBO_NAMESPACE_HTML &&
                               (e.tag == GUMBO_TAG_HTML || e.tag == GUMBO_TAG_BODY);
        if (mergeable) {
            // One entry for each attribute, since a second body tag adds its attributes to the
            // same node and they are then written in different places of the page.
            for (unsigned k = 0; k < e.attributes.length; ++k) {
                const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[k]);
                found.push_back({offsetOf(a->original_name.data), node, a});
            }
        } else if (e.original_tag.length > 0) {
            found.push_back({offsetOf(e.original_tag.data), node});
        } else if (e.attributes.length > 0) {
            // No tag of its own in the page, but attributes: the first attribute's name gives the
            // place.
            const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[0]);
            found.push_back({offsetOf(a->original_name.data), node});
        }
        // The namespace is not looked at, so a style inside svg has its text noted too. The text
        // lies after the tag, so sorting keeps it behind its element.
        if (e.tag == GUMBO_TAG_STYLE) {
            for (unsigned k = 0; k < children.length; ++k) {
                const auto* child = static_cast<const GumboNode*>(children.data[k]);
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                    const GumboStringPiece& raw = child->v.text.original_text;
                    found.push_back(
                        {offsetOf(raw.data), nullptr, nullptr, static_cast<qsizetype>(raw.length)});
                }
            }
        }
    }

    // A reference, not a copy: the array must outlive the walker and stay unchanged, or the
    // offsets lose their base.
    const QByteArray& text_;
};

Space spaceOf(GumboNamespaceEnum space) {
    return space == GUMBO_NAMESPACE_SVG      ? Space::Svg
           : space == GUMBO_NAMESPACE_MATHML ? Space::MathMl
                                             : Space::Html;
}

} // namespace

PageFacts GumboPageReader::readPage(const QByteArray& bytes) {
    // Everything below, offsets included, refers to this converted text and not to the bytes
    // passed in.
    const QByteArray utf8 = PageText::utf8(bytes);
    // The parse errors are kept although only the tree is used: told to keep none, the parser
    // leaves a repeated attribute's name in place, and the next attribute's name is glued to it
    // (<img alt alt src=x.png> gets "altsrc").
    GumboOptions options = kGumboDefaultOptions;
    // Refers to options, which is declared first and therefore still exists when out is destroyed.
    const auto destroy = [&options](GumboOutput* out) { gumbo_destroy_output(&options, out); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> out(
        gumbo_parse_with_options(&options, utf8.constData(), static_cast<std::size_t>(utf8.size())),
        destroy);
    GumboWalk walk(utf8);
    std::vector<Written> written = walk.walk(out->document);
    // Stable, so that copies of one tag, which share its offset, stay in tree order.
    std::stable_sort(written.begin(), written.end(),
                     [](const Written& a, const Written& b) { return a.offset < b.offset; });
    PageFacts facts;
    PageFactsBuilder builder(utf8, facts);
    // Holds views into the parser's memory, valid only while out lives; refilled for each entry.
    std::vector<PageFactsBuilder::Attribute> attributes;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Written& w = written[i];
        // A copy the parser made of an element carries on from its tag: read once.
        const bool copy = i > 0 && written[i - 1].offset == w.offset &&
                          written[i - 1].single == w.single &&
                          (written[i - 1].node == nullptr) == (w.node == nullptr) &&
                          (!w.node || written[i - 1].node->v.element.tag == w.node->v.element.tag);
        // In <b><p>x</b>y the parser makes a second b inside the p, with the first one's offset;
        // the two sort next to each other and the second is dropped. The comparison is with the
        // previous entry even if that was skipped, so a longer run of copies also shrinks to one.
        if (copy) {
            continue;
        }
        if (!w.node) {
            builder.styleText(w.offset, w.offset + w.textLength);
            continue;
        }
        const GumboElement& e = w.node->v.element;
        attributes.clear();
        // An html tag with two attributes therefore reaches the builder twice, with one attribute
        // each time.
        if (w.single) {
            attributes.push_back(walk.attribute(*w.single));
        } else {
            for (unsigned k = 0; k < e.attributes.length; ++k) {
                attributes.push_back(
                    walk.attribute(*static_cast<const GumboAttribute*>(e.attributes.data[k])));
            }
        }
        const HtmlTag tag = HtmlTags::find(QByteArrayView(gumbo_normalized_tagname(e.tag)));
        builder.element(tag, spaceOf(e.tag_namespace), attributes,
                        walk.offsetOf(e.original_tag.data));
    }
    return facts;
}

std::string GumboPageReader::text(const PageFacts& facts) {
    // Sorted by line, then column, url and based, so the order in which a reader found the
    // references does not show.
    std::vector<std::tuple<int, int, std::string, bool>> references;
    for (const PageFacts::Reference& r : facts.references) {
        references.emplace_back(r.place.line, r.place.column, r.url.toStdString(), r.based);
    }
    std::sort(references.begin(), references.end());
    std::string out = "base " + facts.base.toStdString() + "\n";
    for (const auto& [line, column, url, based] : references) {
        out += std::to_string(line) + ":" + std::to_string(column) + " " + url +
               (based ? " +base" : "") + "\n";
    }
    QStringList ids(facts.ids.cbegin(), facts.ids.cend());
    ids.sort();
    out += "ids " + ids.join(QLatin1Char(' ')).toStdString() + "\n";
    std::vector<std::pair<int, int>> images;
    for (const TextPlace& p : facts.imagesWithoutAlt) {
        images.emplace_back(p.line, p.column);
    }
    std::sort(images.begin(), images.end());
    for (const auto& [line, column] : images) {
        out += "img " + std::to_string(line) + ":" + std::to_string(column) + "\n";
    }
    return out;
}
