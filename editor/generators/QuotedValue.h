#pragma once

#include <QString>

// The double-quoted value around a caret, as an attribute value in a tag: the run of
// characters other than '"' on each side of the caret, taken when a quote stands before it
// and a quote or the run itself after it. The forward run may end at the end of the text (a
// value not yet closed); the backward run may not, so plain text is never taken as a value.
class QuotedValue {
public:
    // What is to be selected: start and length in the text, and the value. value is " " for
    // empty quotes (nothing selected between them), and "" when the caret is in no value or the
    // run holds "<" or ">" (it then spans from one tag into another); the selection is then
    // the caret alone.
    struct Found {
        int start = 0;
        int length = 0;
        QString value;
    };
    static Found around(const QString& text, int caret);

    // The tag and attribute a value that starts at start belongs to (name="value"), both in
    // lower case; empty where the text before the value is not that of a tag's attribute.
    struct Owner {
        QString tag;
        QString attribute;
    };
    static Owner owner(const QString& text, int start);
};
