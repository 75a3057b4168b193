#pragma once

#include "Conversion.h"
#include "StyleTracker.h"
#include "textcontrol/FormattedRange.h"

// An outline to nested HTML lists. A line's level comes from its paragraph's left indent, in
// units of the first indent met, or from the tabs it starts with, which take precedence. Every
// line above level zero becomes a list item with its formatting as inline tags. Lists are
// closed by lines that return to a lower level, and by the end of the text.
class OutlineToHtml : public Conversion {
public:
    // range holds start..end and the character after it.
    OutlineToHtml(FormattedRange range, const QFont& base, qsizetype start, qsizetype end);

    bool run(const QDeadlineTimer& deadline) override;
    QString result() const override { return out_; }

private:
    FormattedRange range_;
    StyleTracker tracker_;
    qsizetype end_;
    int unit_ = 0;
    int prev_indent_ = 0;
    int prev_tabs_ = 0;
    bool in_line_ = false;
    // Lists opened less lists closed so far.
    int open_lists_ = 0;
    QString out_;
    std::size_t stepped_ = SIZE_MAX;
    bool done_ = false;
};
