#include "TextToHtml.h"

#include <utility>

TextToHtml::TextToHtml(FormattedRange range, const QFont& base, qsizetype start, qsizetype end)
    : range_(std::move(range)), tracker_(base), end_(end) {
    position_ = start;
    tracker_.style_tags(out_, {}, StyleTracker::kReset);
    out_.reserve(end - start);
}

bool TextToHtml::run(const QDeadlineTimer& deadline) {
    while (position_ < end_) {
        qsizetype& pos = position_;
        // Stepping again over the same run writes nothing: the run's formatting is stepped once.
        if (const std::size_t run = range_.runAt(pos); run != stepped_) {
            tracker_.style_tags(out_, range_.format(run), StyleTracker::kStep);
            stepped_ = run;
        }
        if (range_.empty(pos)) {
            // A break followed by text is a line break; one followed by another break (or by
            // the end) is a paragraph, and that second break is taken with it.
            if (!range_.empty(pos + 1)) {
                out_ += QLatin1String("<Br>\n");
            } else {
                out_ += QLatin1String("<P>\n\n");
                ++pos;
            }
        } else {
            out_ += range_.at(pos);
        }
        ++pos;
        if (due(deadline)) {
            return false;
        }
    }
    if (!done_) {
        tracker_.style_tags(out_, {}, StyleTracker::kClose);
        done_ = true;
    }
    return true;
}
