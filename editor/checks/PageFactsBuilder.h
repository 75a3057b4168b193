#pragma once

#include "checks/HtmlTag.h"
#include "checks/LinePlaces.h"
#include "checks/PageFacts.h"

#include <QByteArrayView>
#include <span>

// Notes a page's facts from its elements, in the order they are written: the references of
// the attributes that load or link something, the first <base href>, the ids and <a name>s,
// the <img>s without alt and the style sheets of style attributes and <style> elements.
// Whatever reads the page's markup hands its elements here, so that every reader notes the
// same facts from the same elements.
class PageFactsBuilder {
public:
    enum class Space { Html, Svg, MathMl };
    struct Attribute {
        // The name in lower case (and "href" for an SVG element's xlink:href), the value with
        // its character references read.
        QByteArrayView name;
        QByteArrayView value;
        // Where the value starts in the text, after a quote.
        qsizetype valueStart = 0;
        // Whether the value stands in the text as it is (no character reference nor line
        // break read in it), so that each of its characters has its own place.
        bool verbatim = true;
    };

    // utf8 is the page's text, which the places are counted in.
    PageFactsBuilder(QByteArrayView utf8, PageFacts& facts);

    // An element whose tag starts at tagOffset.
    void element(HtmlTag tag, Space space, std::span<const Attribute> attributes,
                 qsizetype tagOffset);
    // Text of a <style> element, as it stands in the page.
    void styleText(qsizetype from, qsizetype to);

    // The facts so far, to go back to when what was read since is thrown away (a <frameset>
    // takes the place of a body that held nothing but tags).
    struct Mark {
        std::size_t references = 0;
        std::size_t images = 0;
        QString base;
        QSet<QString> ids;
    };
    Mark mark() const;
    void rollBack(const Mark& mark);

private:
    void add(const QString& url, qsizetype offset);
    void attributeUrl(const Attribute& a);
    void srcset(const Attribute& a);
    void css(const Attribute& a);

    QByteArrayView text_;
    LinePlaces places_;
    PageFacts& facts_;
};
