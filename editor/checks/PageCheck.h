#pragma once

#include "checks/Problem.h"

#include <QString>

// Check Page's core: the faults the HTML checking library finds in a page's text, less its
// false messages about current HTML (elements and attributes newer than its own tables,
// <template> content, custom elements), which the table of current HTML tells apart. No window
// and no shared state: it runs on any thread, several at once.
class PageCheck {
public:
    // text holds one line feed per line break, as the editor gives it. Each problem's line is
    // 1-based and its column the 1-based position in that line in the editor's characters (a
    // tab one, a character beyond the BMP two); file is left empty. Sorted by place.
    static Problems check(const QString& text);
};
