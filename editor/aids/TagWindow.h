#pragma once

#include "aids/TagScan.h"

#include <QString>
#include <optional>

class RichTextBox;

// The lines of a document around a position, read as a TagScan: at most `before` and `after`
// lines either side of the position's line (kLines unless told) and about kChars characters
// either way, stopping short of any line longer than the colouring colours, so that what a
// keystroke costs does not grow with the page. A start tag's partner lies after it and an end
// tag's before it, so each reads one side only. Positions in it are the window's; `offset`
// turns them into the document's.
class TagWindow {
public:
    static constexpr int kLines = 200;
    static constexpr int kChars = 64 * 1024;

    // None when the position's own line is too long to read at every keystroke.
    static std::optional<TagWindow> around(RichTextBox& edit, int position, int before = kLines,
                                           int after = kLines);

    int offset = 0;
    QString text;
    TagScan scan;

    int toWindow(int position) const { return position - offset; }

private:
    TagWindow(int offset, QString text, ScanState start);
};
