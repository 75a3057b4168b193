#pragma once

#include "markup/Markup.h"

#include <QString>

// What the colour commands write and what they take for a colour value at the caret, in either
// markup. Classic pages hold colours in attributes (Color=#FF0000) and a colour tag; today's in
// CSS, in a style attribute or a style block (color: #FF0000), and a span that carries it.
class ColorValue {
public:
    // The template of the new colour tag around the selection, for the colour text c.
    static QString tag(const QString& c, Markup m);
    // Whether the run of colour characters from a to e in text is a colour value. Any seven of
    // them are one, as classic pages always took them. In today's pages a colour in CSS may also
    // be short: "#" and three digits after the colon of a declaration ("color: #f80").
    static bool is_value(const QString& text, int a, int e, Markup m);
    // What goes in at the caret when no colour value surrounds it: an attribute in a classic
    // page; in today's a declaration, inside a style attribute (in its own when the caret stands
    // among a tag's attributes) or a style block.
    static QString inserted(const QString& c, const QString& text, int caret, Markup m);
};
