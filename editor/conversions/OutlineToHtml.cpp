#include "OutlineToHtml.h"

#include <cmath>
#include <utility>

OutlineToHtml::OutlineToHtml(FormattedRange range, const QFont& base, qsizetype start,
                             qsizetype end)
    : range_(std::move(range)), tracker_(base), end_(end) {
    position_ = start;
}

bool OutlineToHtml::run(const QDeadlineTimer& deadline) {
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
