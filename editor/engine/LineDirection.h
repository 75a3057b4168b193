#pragma once

#include <QTextOption>
#include <QtGlobal>

class QTextLayout;

// The direction of a long line's paragraph, kept across edits.
class LineDirection {
public:
    // The document's option for a long block: where the paragraph takes its direction from its
    // text, with the direction its first strong character gives, which the text layout would
    // otherwise look for again whenever it places the caret, through the whole line when that
    // is all '<'. Worked out anew only from the edit of `removed` characters at `at` replaced
    // by `added` (`removed` -1 for a line not known before).
    QTextOption of(QTextOption option, const QTextLayout& layout, int at, int removed, int added);

private:
    // The layout whose first strong character is known, how long its text was, and where the
    // character lay (the text's length for none, -1 for not known).
    const QTextLayout* layout_ = nullptr;
    qsizetype length_ = -1;
    qsizetype strong_ = -1;
};
