#pragma once

#include "textcontrol/FormattedRun.h"

// Reads HTML, as a browser offers a dragged selection, into formatted runs through Qt's own
// HTML reader. A table cell ends in a tab and a table row in a line break, as RTF tables come
// in; a list item is indented by its level, so that an outline converts by its indents.
class HtmlReader {
public:
    static FormattedText read(const QString& html);
};
