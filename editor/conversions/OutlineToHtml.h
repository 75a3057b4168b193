#pragma once

#include "Conversion.h"
#include "StyleTracker.h"
#include "StyleWriter.h"
#include "markup/Markup.h"
#include "textcontrol/FormattedRange.h"

// An outline to nested HTML lists. A line's level comes from its paragraph's left indent, in
// units of the first indent met, or from the tabs it starts with, which take precedence. Every
// line above level zero becomes a list item with its formatting as inline tags. Lists are
// closed by lines that return to a lower level, and by the end of the text. In today's markup
// each sub-list is inside the item it belongs to, every item and list is closed (at the latest
// at the end of the range), a jump of several levels opens items to hold the lists between,
// lines at level zero are paragraphs and empty lines give nothing.
class OutlineToHtml : public Conversion {
public:
    // range holds start..end and the character after it.
    OutlineToHtml(FormattedRange range, const QFont& base, qsizetype start, qsizetype end,
                  Markup markup = Markup::Classic);

    bool run(const QDeadlineTimer& deadline) override;
    QString result() const override { return out_; }

private:
    bool runClassic(const QDeadlineTimer& deadline);
    bool runHtml5(const QDeadlineTimer& deadline);
    // The level change a line starting at k brings, from its indent or else its leading tabs,
    // which k is moved over.
    int levelChange(qsizetype& k);
    // Today's markup: the item or paragraph of the line starts; the line ends.
    void startItem(int alignment);
    void endLine();
    // Closes and opens lists until depth_ is level, before a new item at that level.
    void moveTo(int level);

    FormattedRange range_;
    Markup markup_;
    StyleTracker tracker_;
    StyleWriter writer_;
    qsizetype end_;
    int unit_ = 0;
    int prev_indent_ = 0;
    int prev_tabs_ = 0;
    bool in_line_ = false;
    // Lists opened less lists closed so far.
    int open_lists_ = 0;
    QString out_;
    std::size_t stepped_ = SIZE_MAX;
    // Today's markup: the level of the line, the lists open, whether the innermost list's last
    // item is open (those of the lists around it always are), and whether the line's own item or
    // paragraph has started.
    int level_ = 0;
    int depth_ = 0;
    bool itemOpen_ = false;
    bool lineStarted_ = false;
    bool done_ = false;
};
