#pragma once

#include "checks/PageFacts.h"

#include <QByteArray>

// Reads a page or a style sheet from its bytes, as a site check finds it on disk (see
// PageText). A page is read as a browser reads HTML, tags, character references, comments,
// the text of scripts and styles, SVG and MathML, and the way its tree is mended (a tag that
// would make no element gives no facts), in one pass without building the tree; its <style>
// elements and style attributes are read as style sheets.
class PageScan {
public:
    static PageFacts readPage(const QByteArray& bytes);
    static PageFacts readStyleSheet(const QByteArray& bytes);
};
