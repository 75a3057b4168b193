#pragma once

#include "aids/TagScan.h"

#include <QString>
#include <optional>

class RichTextBox;

// The lines of a document around a position, read as a TagScan: at most kLines either side of
// the position's line and about kChars characters either way, stopping short of any line
// longer than the colouring colours, so that what a keystroke costs does not grow with the page.
// Positions in it are the window's; `offset` turns them into the document's.
class TagWindow {
public:
    static constexpr int kLines = 200;
    static constexpr int kChars = 64 * 1024;

    // None when the position's own line is too long to read at every keystroke.
    static std::optional<TagWindow> around(RichTextBox& edit, int position);

    int offset = 0;
    QString text;
    TagScan scan;

    int toWindow(int position) const { return position - offset; }

private:
    TagWindow(int offset, QString text, ScanState start);
};
