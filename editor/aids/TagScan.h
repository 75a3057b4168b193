#pragma once

#include "highlight/ScanState.h"

#include <QString>
#include <QStringView>
#include <vector>

// The tags of a stretch of a page as the colouring scanner reads them, with the element each
// start tag opens paired with the end tag that closes it. The stretch begins at a line's start,
// in the scan state that line begins in, and has one line feed per break; positions are in it.
// What the scanner reads as a comment, a script, a style sheet or an attribute value holds no
// tag, so a ">" there ends nothing. It needs no window, and the time it takes grows in
// proportion to the stretch, which the caller keeps small around the caret.
class TagScan {
public:
    struct Tag {
        int start = 0;     // its "<"
        int end = -1;      // just past its ">"; -1 when the stretch ends first
        int nameStart = 0; // the name, as typed
        int nameEnd = 0;
        bool endTag = false;
        bool selfClosing = false; // ends in "/>"
        int partner = -1;         // the index of the tag it pairs with
    };

    TagScan(QStringView text, ScanState start);

    const std::vector<Tag>& tags() const { return tags_; }
    QStringView name(const Tag& tag) const;
    // The tag whose "<" .. ">" holds the caret at pos (after its "<", up to after its ">"), or -1.
    int tagAt(int pos) const;
    // The elements open at pos, outermost first, as tag indices: those whose end tag, explicit or
    // implied by a later start tag (a paragraph left open), does not come before pos.
    std::vector<int> openAt(int pos) const;
    // The scan state just before the character at pos.
    ScanState stateAt(int pos) const;
    // Whether an element of that name has no content and so no end tag.
    static bool isVoid(QStringView name);

private:
    // Pairs the start and end tags that end by `limit`
    // (into `record`, when given) and returns those still open there.
    std::vector<int> pair(int limit, std::vector<Tag>* record) const;
    // Reads the tags in the tag characters from .. to - 1.
    void readTags(int from, int to);

    QStringView text_;
    std::vector<Tag> tags_;
    // Each line's start and the state it begins in.
    std::vector<int> lineStarts_;
    std::vector<ScanState> lineStates_;
};
