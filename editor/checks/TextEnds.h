#pragma once

#include <QByteArrayView>

// Where the parts of a page end that are read as text up to a mark: comments, the text of
// <style>, <title>, <textarea> and the like, and scripts.
namespace TextEnds {

// Where a comment whose text starts at `from` (after "<!--") ends: after its "-->" (or "--!>",
// or the ">" of "<!-->" and "<!--->"), or at the end of the text.
qsizetype comment(QByteArrayView text, qsizetype from);
// Whether an end tag of the element named `lowerName` starts at `at` ("</" then its name in
// any case, then a blank, "/" or ">").
bool endTagAt(QByteArrayView text, qsizetype at, QByteArrayView lowerName);
// Where the text of the element named `lowerName` from `from` ends: at its end tag.
qsizetype rawText(QByteArrayView text, qsizetype from, QByteArrayView lowerName);
// Where a script's text ends: at its end tag, unless that stands in what a browser reads as an
// HTML comment holding a <script> ("<!-- <script>...</script> -->"), as old pages hid their
// scripts from older browsers.
qsizetype script(QByteArrayView text, qsizetype from);

} // namespace TextEnds
