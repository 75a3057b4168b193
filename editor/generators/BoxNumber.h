#pragma once

#include <QStringView>

// A number typed into a dialog's box, read the way the dialogs have always read it: the
// numeric value at the start of the text (leading blanks skipped; a text that does not begin
// with a number reads as 0), rounded to the nearest integer with halves going to the even one.
class BoxNumber {
public:
    // The value before rounding: "3.5kg" gives 3.5, "x" gives 0.
    static double val(QStringView text);
    // "3.5" gives 4, "2.5" gives 2. Too large a number stays large (up to infinity): the caller
    // decides what it accepts.
    static double rounded(QStringView text);
};
