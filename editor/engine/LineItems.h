#pragma once

#include <QString>
#include <QtGui/private/qtextengine_p.h>
#include <vector>

class QTextLayout;

// The items of the long line laid out last (its runs of one script, direction and kind of
// character, of at most a few thousand characters each), carried over an edit: those away from
// the edit are the ones the line had, moved by the edit's length. The text layout works them out
// anew from every character of the line after each edit, which was most of what a key at the end
// of a line of ten million characters cost. They are carried only where the edit cannot have
// changed any item but its own: left-to-right text with no character of another direction, no
// character that makes an item of its own (a tab, an object) typed, no script change, no
// format of its own; anything else is itemized by the text layout as before.
class LineItems {
public:
    // Keeps the items of the layout, laid out just now.
    void keep(const QTextLayout& layout);
    void forget() { layout_ = nullptr; }

    // Gives the layout, whose text is the kept one with `removed` characters at `at` replaced by
    // `added` and which has no items yet, the items of its text. False, with no items given, when
    // the edit may have changed the items away from it or nothing is kept for the layout.
    bool carry(const QTextLayout& layout, int at, int removed, int added) const;

private:
    struct Item {
        int position;
        QScriptAnalysis analysis;
    };
    // Whether the characters typed may join the item at the edit, of analysis `item`; `script`
    // becomes the script they give a line that had none, or stays -1.
    bool typedFits(QStringView typed, const QScriptAnalysis& item, bool spacesShown,
                   int& script) const;

    const QTextLayout* layout_ = nullptr;
    // The text the items were made for: shared with the layout, never copied.
    QString text_;
    bool bidi_ = false;
    bool scriptless_ = false;
    std::vector<Item> items_;
};
