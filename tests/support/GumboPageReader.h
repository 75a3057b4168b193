#pragma once

#include "checks/PageFacts.h"

#include <QByteArray>
#include <string>

// The pages of a site check read with the HTML5 parser libgumbo, which builds the whole tree
// as a browser does, as the program's own reader (PageScan) is checked against: each element
// of the tree is handed to the same PageFactsBuilder, in the order its tag is written in the
// page (the tree moves some elements, such as those the parser puts before a table or copies
// of b, i and a that it carries on; a copy is handed once, as its tag).
class GumboPageReader {
public:
    static PageFacts readPage(const QByteArray& bytes);
    // The facts as text, references by place, ids sorted: two readers agree when these do.
    static std::string text(const PageFacts& facts);
};
