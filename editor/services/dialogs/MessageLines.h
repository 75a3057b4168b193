#pragma once

#include <QString>

class QFontMetrics;

// The lines a message box shows its text in, as the desktop's own message boxes lay them out:
// each line of the text on one line where it fits within the box's widest width, and a line
// that does not fit broken at blanks into lines of about equal width, never leaving one word
// alone at the end.
class MessageLines {
public:
    // The text with a line break put in at every place it is to be broken; the text's own
    // breaks stay.
    static QString wrapped(const QString& text, const QFontMetrics& metrics, int widest);
    // The width of the widest line of the text.
    static int width(const QString& text, const QFontMetrics& metrics);
};
