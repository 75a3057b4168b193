#pragma once

#include <QByteArray>

// Rich text as a word processor saves a long report: a font table with several fonts and
// character sets, a colour table, a style sheet, document information and settings, then
// paragraphs of body text with bold, italic and coloured runs in several fonts and sizes,
// headings, accented letters and curly quotes, and now and then a table. The same size always
// gives the same bytes.
QByteArray wordProcessorRtf(qsizetype bytes);
