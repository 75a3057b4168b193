#pragma once

#include "Conversion.h"
#include "StyleTracker.h"
#include "StyleWriter.h"
#include "markup/Markup.h"
#include "textcontrol/FormattedRange.h"

// Formatted text to HTML source: the formatting becomes inline markup. In the classic texts a
// single line break is "<Br>" and an empty line "<P>", and runs of formatting are not closed at
// line ends. In today's markup each paragraph (lines up to an empty line, or to a change of
// alignment or indents) is a <p> and a line break inside one a <br>; the inline elements close at
// the paragraph's end and open again in the next.
class TextToHtml : public Conversion {
public:
    // range holds start..end and the character after it, which decides what a line break at
    // the end of the range becomes in the classic texts.
    TextToHtml(FormattedRange range, const QFont& base, qsizetype start, qsizetype end,
               Markup markup = Markup::Classic);

    bool run(const QDeadlineTimer& deadline) override;
    QString result() const override { return done_ ? out_ : QString(); }

private:
    bool runClassic(const QDeadlineTimer& deadline);
    bool runHtml5(const QDeadlineTimer& deadline);
    // Whether a line of that format continues the paragraph in progress.
    bool sameParagraph(const SelFormat& line) const;
    // Ends the paragraph in progress.
    void endParagraph();

    FormattedRange range_;
    Markup markup_;
    StyleTracker tracker_;
    StyleWriter writer_;
    qsizetype end_;
    QString out_;
    std::size_t stepped_ = SIZE_MAX;
    // Today's markup: a <p> is open; one was written, and the blank line after it.
    bool inParagraph_ = false;
    bool wroteParagraph_ = false;
    bool wroteBlank_ = false;
    // The paragraph format of the paragraph's first line.
    SelFormat paragraph_;
    bool done_ = false;
};
