#pragma once

#include <QtGlobal>

class QTextDocument;
class TextFind;

// The first match of `find` that begins at or after `from` and ends at or before `to` in the
// document's raw text (its line breaks as paragraph separators, as RichTextBox::rawText gives
// it), or -1.
//
// The text is read a stretch at a time into a small buffer that stays in the processor's cache:
// on a big document with no match, copying all of its text out first would take longer than
// the search. `stretch` is how many starts each stretch serves; 64 Ki characters, with their
// copy, fit in the cache. This file reads the document's piece table through Qt's private text
// document interface.
qsizetype findInDocument(const QTextDocument& doc, const TextFind& find, qsizetype from,
                         qsizetype to, qsizetype stretch = 64 * 1024);
