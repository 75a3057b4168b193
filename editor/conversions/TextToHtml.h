#pragma once

#include "Conversion.h"
#include "StyleTracker.h"
#include "textcontrol/FormattedRange.h"

// Formatted text to HTML source: the formatting becomes inline tags, a single line break
// "<Br>" and an empty line "<P>". Runs of formatting are not closed at line ends.
class TextToHtml : public Conversion {
public:
    // range holds start..end and the character after it, which decides what a line break at
    // the end of the range becomes.
    TextToHtml(FormattedRange range, const QFont& base, qsizetype start, qsizetype end);

    bool run(const QDeadlineTimer& deadline) override;
    QString result() const override { return done_ ? out_ : QString(); }

private:
    FormattedRange range_;
    StyleTracker tracker_;
    qsizetype end_;
    QString out_;
    std::size_t stepped_ = SIZE_MAX;
    bool done_ = false;
};
