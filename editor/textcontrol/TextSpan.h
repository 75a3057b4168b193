#pragma once

#include <QStringView>

class QTextDocument;

// The control's span over a character set: how far a run of characters that belong to a set
// (or, negated, that do not) reaches from a position. It reads the document a character at a
// time, so a short run in a long document costs no copy of the text.
class TextSpan {
public:
    // The far end of the run beside `from`: going forwards, the first position after the run;
    // going backwards, the run's first character. A line break counts as a line feed.
    static int run(const QTextDocument& doc, int from, QStringView set, bool forward, bool negate);
};
