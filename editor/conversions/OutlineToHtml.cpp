#include "OutlineToHtml.h"

#include "markup/HtmlText.h"

#include <cmath>
#include <utility>

OutlineToHtml::OutlineToHtml(FormattedRange range, const QFont& base, qsizetype start,
                             qsizetype end, Markup markup)
    : range_(std::move(range)), markup_(markup), tracker_(base),
      writer_(base, markup == Markup::Html5 ? StyleWriter::predominant(range_, start, end, base)
                                            : SelFormat{}),
      end_(end) {
    position_ = start;
}

bool OutlineToHtml::run(const QDeadlineTimer& deadline) {
    return markup_ == Markup::Html5 ? runHtml5(deadline) : runClassic(deadline);
}

bool OutlineToHtml::runClassic(const QDeadlineTimer& deadline) {
    qsizetype& k = position_;
    while (!done_ && k <= end_) {
        // The position after the range is looked at only to close the line in progress when
        // its break lies there: the text beyond the range is not converted (it is not
        // replaced either, and would come out twice).
        if (k == end_ && !(in_line_ && range_.empty(k))) {
            if (in_line_) {
                tracker_.style_tags(out_, {}, StyleTracker::kClose);
            }
            break;
        }
        const int indent = range_.formatAt(k).leftIndent.value_or(0);
        int change = 0;
        if (indent != prev_indent_) {
            if (unit_ == 0) {
                unit_ = indent;
            }
            change = static_cast<int>(
                std::nearbyint(static_cast<double>(indent - prev_indent_) / unit_));
            prev_indent_ = indent;
            in_line_ = false;
        }
        if (!in_line_) {
            int tabs = 0;
            while (k < end_ && range_.at(k) == QLatin1Char('\t')) {
                ++k;
                ++tabs;
            }
            // Leading tabs give the level change, when they change.
            if (tabs != prev_tabs_) {
                change = tabs - prev_tabs_;
                prev_tabs_ = tabs;
            }
            if (k == end_ && !range_.empty(k)) {
                break;
            }
        }
        const QLatin1String list = change > 0 ? QLatin1String("<Ul>\n") : QLatin1String("</Ul>\n");
        for (int i = 0; i < std::abs(change); ++i) {
            out_ += list;
        }
        open_lists_ += change;
        if (!in_line_) {
            QString scratch;
            tracker_.style_tags(scratch, {}, StyleTracker::kReset);
            stepped_ = SIZE_MAX;
            if (prev_tabs_ > 0 || prev_indent_ > 0) {
                out_ += QLatin1String("<Li>");
            }
            in_line_ = true;
        }
        if (range_.empty(k)) {
            tracker_.style_tags(out_, {}, StyleTracker::kClose);
            out_ += QLatin1Char('\n');
            in_line_ = false;
        } else if (const QChar ch = range_.at(k); ch.unicode() >= ' ') {
            if (const std::size_t run = range_.runAt(k); run != stepped_) {
                tracker_.style_tags(out_, range_.format(run), StyleTracker::kStep);
                stepped_ = run;
            }
            out_ += ch;
        }
        ++k;
        if (due(deadline)) {
            return false;
        }
    }
    if (!done_) {
        // The end of the text is an empty line at level zero: it closes every list still open.
        // A selection that ends before it leaves them open.
        if (end_ >= range_.documentLength()) {
            for (int i = 0; i < open_lists_; ++i) {
                out_ += QLatin1String("</Ul>\n");
            }
        }
        done_ = true;
    }
    return true;
}

int OutlineToHtml::levelChange(qsizetype& k) {
    const int indent = range_.formatAt(k).leftIndent.value_or(0);
    int change = 0;
    if (indent != prev_indent_) {
        if (unit_ == 0) {
            unit_ = indent;
        }
        change =
            static_cast<int>(std::nearbyint(static_cast<double>(indent - prev_indent_) / unit_));
        prev_indent_ = indent;
    }
    int tabs = 0;
    while (k < end_ && range_.at(k) == QLatin1Char('\t')) {
        ++k;
        ++tabs;
    }
    if (tabs != prev_tabs_) {
        change = tabs - prev_tabs_;
        prev_tabs_ = tabs;
    }
    return change;
}

void OutlineToHtml::moveTo(int level) {
    while (depth_ > level) {
        if (itemOpen_) {
            out_ += QLatin1String("</li>\n");
        }
        out_ += QLatin1String("</ul>\n");
        --depth_;
        // Back in the item that held the list.
        itemOpen_ = depth_ > 0;
    }
    if (level == 0) {
        return;
    }
    if (depth_ == level && itemOpen_) {
        out_ += QLatin1String("</li>\n");
        itemOpen_ = false;
    }
    while (depth_ < level) {
        // A list goes inside an item: the previous one, or one that holds nothing but the
        // list when the outline jumps more than one level.
        if (depth_ > 0) {
            out_ += itemOpen_ ? QLatin1String("\n") : QLatin1String("<li>\n");
        }
        out_ += QLatin1String("<ul>\n");
        ++depth_;
        itemOpen_ = false;
    }
}

void OutlineToHtml::startItem(int alignment) {
    moveTo(level_);
    const QString style = HtmlText::style(StyleWriter::textAlign(alignment));
    out_ += (level_ == 0 ? QLatin1String("<p") : QLatin1String("<li")) + style + QLatin1Char('>');
    itemOpen_ = level_ > 0;
    lineStarted_ = true;
}

void OutlineToHtml::endLine() {
    if (lineStarted_) {
        writer_.close(out_);
        // An item stays open for a list that may follow inside it.
        if (level_ == 0) {
            out_ += QLatin1String("</p>\n");
        }
    }
    lineStarted_ = false;
    in_line_ = false;
}

bool OutlineToHtml::runHtml5(const QDeadlineTimer& deadline) {
    qsizetype& k = position_;
    while (k < end_) {
        if (!in_line_) {
            level_ = std::max(0, level_ + levelChange(k));
            in_line_ = true;
            continue;
        }
        if (range_.empty(k)) {
            endLine();
        } else if (const QChar ch = range_.at(k); ch.unicode() >= ' ') {
            // Control characters inside a line (a tab after its text) are dropped.
            if (!lineStarted_) {
                startItem(range_.formatAt(k).alignment.value_or(SelFormat::kLeft));
            }
            if (const std::size_t run = range_.runAt(k); run != stepped_) {
                writer_.format(range_.format(run));
                stepped_ = run;
            }
            writer_.put(out_, ch);
        }
        ++k;
        if (due(deadline)) {
            return false;
        }
    }
    if (!done_) {
        endLine();
        moveTo(0);
        done_ = true;
    }
    return true;
}
