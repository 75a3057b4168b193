#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What current HTML holds, from the generated table of its elements and attributes: which names
// are elements and which attributes an element takes. Names are matched without regard to case,
// as HTML reads them. No state: every member is a lookup in the table.
class HtmlCatalog {
public:
    // An element of current HTML, or a custom element (a name with a hyphen), or the root of SVG
    // or MathML content.
    static bool isElement(QStringView name);
    // A name an author may give an element of their own: a lower-case letter first and a hyphen
    // in it, and not one of the hyphenated names SVG and MathML keep.
    static bool isCustomElement(QStringView name);
    // The root of content in another vocabulary (SVG, MathML), whose own elements and attributes
    // the table does not list: everything inside it is that vocabulary's business.
    static bool isForeignRoot(QStringView name);
    // Whether `element` takes `attribute`: one of its own, a global attribute, a data-* or
    // aria-* attribute or an event handler (on...). A custom element or a foreign root takes any
    // attribute; an element that is not one takes none.
    static bool takesAttribute(QStringView element, QStringView attribute);
    // Whether `value` is one the table lists for the attribute (its own or, for a global
    // attribute, every element's); false where the table lists no values for it.
    static bool allowsValue(QStringView element, QStringView attribute, QStringView value);
    // An element that has no content and so no end tag (br, img, ...).
    static bool isVoid(QStringView name);
    // A property of CSS.
    static bool isCssProperty(QStringView name);

    // The lists the completion offers, lower case and sorted: the elements of current HTML; the
    // attributes an element takes, its own and the global ones (an element the table does not
    // know gets the global ones); the values the table lists for an attribute (the element's
    // own, then those of the global attribute); the properties of CSS.
    static QStringList elements();
    static QStringList attributesOf(QStringView element);
    static QStringList valuesOf(QStringView element, QStringView attribute);
    static QStringList cssProperties();
};
