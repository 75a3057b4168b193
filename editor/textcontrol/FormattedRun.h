#pragma once

#include <QColor>
#include <QString>
#include <vector>

// Formatted text as a reader of rich text hands it to the text control, which inserts a whole
// list of runs as one edit.

struct CharFormat {
    // Empty: the control's own font.
    QString font;
    // Points; 0: the control's own size.
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Invalid: the default text colour.
    QColor color;

    bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
    Qt::Alignment alignment = Qt::AlignLeft;
    // Twips from the left edge, for the paragraph and for its first line (relative to the rest).
    int leftIndent = 0;
    int firstIndent = 0;

    bool operator==(const ParaFormat&) const = default;
};

// A run of text in one character format. Line feeds in the text end paragraphs; a paragraph
// takes the paragraph format of the run that holds its line feed (the last paragraph, of the
// last run).
struct FormattedRun {
    QString text;
    CharFormat chars;
    ParaFormat para;
};

using FormattedText = std::vector<FormattedRun>;
