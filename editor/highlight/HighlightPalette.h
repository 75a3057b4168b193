#pragma once

#include "highlight/HighlightSpan.h"

#include <QColor>

class QPalette;

// The colour of each kind of span, taken from the palette the text is drawn with: comments lie
// between the text's colour and the page's, the other kinds have hues of their own, dark on a
// light page and light on a dark one, so they read well on either.
class HighlightPalette {
public:
    static QColor colour(HighlightKind kind, const QPalette& palette);
};
