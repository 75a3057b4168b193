/*
 * Reads a page in one pass by passing tokens from the tokenizer to the tree, which hands elements
 * on to the builder that fills the facts. Control runs both ways: the tree's answer to one token
 * decides how the tokenizer reads on. A style sheet skips all this and goes straight to CssReader.
 */
#include "PageScan.h"

#include "checks/CssReader.h"
#include "checks/HtmlTokenizer.h"
#include "checks/LinePlaces.h"
#include "checks/PageFactsBuilder.h"
#include "checks/PageText.h"
#include "checks/PageTree.h"

PageFacts PageScan::readPage(const QByteArray& bytes) {
    const QByteArray utf8 = PageText::utf8(bytes);
    PageFacts facts;
    // About one reference in every 64 bytes, as pages that link much have.
    facts.references.reserve(static_cast<std::size_t>(utf8.size() / 64));
    PageFactsBuilder builder(utf8, facts);
    HtmlTokenizer tokens(utf8);
    PageTree tree(utf8, builder);
    while (true) {
        // Asked anew before each token, since a CDATA section exists only inside SVG or MathML.
        const HtmlTokenizer::Token& token = tokens.next(tree.cdataAllowed());
        const HtmlTokenizer::State after = tree.take(token);
        // The end token goes to the tree before the loop stops, so that the tree can finish.
        if (token.kind == HtmlTokenizer::Token::Kind::End) {
            break;
        }
        if (after != HtmlTokenizer::State::Data) {
            tokens.setState(after, token.tag);
        }
    }
    return facts;
}

PageFacts PageScan::readStyleSheet(const QByteArray& bytes) {
    const QByteArray utf8 = PageText::utf8(bytes);
    const LinePlaces places{QByteArrayView(utf8)};
    PageFacts facts;
    for (const CssReader::Url& u : CssReader::read(utf8)) {
        facts.references.push_back({u.url.trimmed(), places.at(u.offset), false});
    }
    return facts;
}
