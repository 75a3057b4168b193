#include "TextToHtml.h"

#include "markup/HtmlText.h"

#include <utility>

TextToHtml::TextToHtml(FormattedRange range, const QFont& base, qsizetype start, qsizetype end,
                       Markup markup)
    : range_(std::move(range)), markup_(markup), tracker_(base),
      writer_(base, markup == Markup::Html5 ? StyleWriter::predominant(range_, start, end, base)
                                            : SelFormat{}),
      end_(end) {
    position_ = start;
    tracker_.style_tags(out_, {}, StyleTracker::kReset);
    out_.reserve(end - start);
}

bool TextToHtml::run(const QDeadlineTimer& deadline) {
    return markup_ == Markup::Html5 ? runHtml5(deadline) : runClassic(deadline);
}

bool TextToHtml::runClassic(const QDeadlineTimer& deadline) {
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

bool TextToHtml::sameParagraph(const SelFormat& line) const {
    return line.alignment == paragraph_.alignment && line.leftIndent == paragraph_.leftIndent &&
           line.firstIndent == paragraph_.firstIndent;
}

void TextToHtml::endParagraph() {
    writer_.close(out_);
    out_ += QLatin1String("</p>");
    inParagraph_ = false;
}

bool TextToHtml::runHtml5(const QDeadlineTimer& deadline) {
    while (position_ < end_) {
        const qsizetype pos = position_;
        if (range_.empty(pos)) {
            if (inParagraph_) {
                // A break inside the range followed by text of the same paragraph format is a
                // line break of the paragraph; at the range's end, before an empty line or where
                // the alignment or indents change (a word processor's paragraphs arrive so), the
                // paragraph ends.
                const qsizetype next = pos + 1;
                if (next < end_ && !range_.empty(next) && sameParagraph(range_.formatAt(next))) {
                    out_ += QLatin1String("<br>\n");
                } else {
                    endParagraph();
                    out_ += QLatin1Char('\n');
                }
            } else if (wroteParagraph_ && !wroteBlank_) {
                // Empty lines between paragraphs are kept as one, for the source's sake.
                out_ += QLatin1Char('\n');
                wroteBlank_ = true;
            }
        } else {
            if (const std::size_t run = range_.runAt(pos); run != stepped_) {
                writer_.format(range_.format(run));
                stepped_ = run;
            }
            if (!inParagraph_) {
                paragraph_ = range_.formatAt(pos);
                out_ += QLatin1String("<p") +
                        HtmlText::style(StyleWriter::textAlign(
                            paragraph_.alignment.value_or(SelFormat::kLeft))) +
                        QLatin1Char('>');
                inParagraph_ = true;
                wroteParagraph_ = true;
                wroteBlank_ = false;
            }
            writer_.put(out_, range_.at(pos));
        }
        ++position_;
        if (due(deadline)) {
            return false;
        }
    }
    if (!done_) {
        if (inParagraph_) {
            endParagraph();
        }
        done_ = true;
    }
    return true;
}
