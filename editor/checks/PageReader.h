#pragma once

#include "checks/PageFacts.h"

#include <QByteArray>

// Reads a page or a style sheet from its bytes, as a site check finds it on disk: UTF-8 when
// the bytes are valid UTF-8 (a byte-order mark aside), else Windows-1252, the way the editor
// opens it. A page is parsed as a browser parses HTML (so that a reference in a comment or a
// script's text is none, and attributes are read with their character references), and its
// <style> elements and style attributes are read as style sheets.
class PageReader {
public:
    static PageFacts readPage(const QByteArray& bytes);
    static PageFacts readStyleSheet(const QByteArray& bytes);
};
