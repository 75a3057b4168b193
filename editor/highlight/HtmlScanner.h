#pragma once

#include "highlight/HighlightSpan.h"
#include "highlight/ScanState.h"

#include <QStringView>
#include <vector>

// Tells apart the parts of an HTML page one line at a time, as a browser reads them: tags with
// their attributes, comments, declarations, processing instructions, CDATA sections and
// character references, with the style sheets of style elements and style attributes and the
// scripts of script elements. Each line's scan begins in the state the line before ended in,
// so a comment, tag, value, string or script goes on over as many lines as it spans, and one
// that is never closed goes on to the page's end. It needs no window; the time it takes grows
// in proportion to the line.
class HtmlScanner {
public:
    // Adds the coloured spans of `line` to `spans` (in order, none overlapping) and returns the
    // state after it.
    static ScanState scanLine(QStringView line, ScanState state, std::vector<HighlightSpan>& spans);
};
