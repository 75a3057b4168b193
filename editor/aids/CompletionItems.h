#pragma once

#include "aids/CompletionContext.h"
#include "markup/Markup.h"

#include <QStringList>

// The choices the completion list shows for a context: the table's names that begin with what
// is typed (in any case), in the case the markup writes them, sorted, and what a choice puts in
// place of the prefix.
class CompletionItems {
public:
    static QStringList of(const CompletionContext& context, Markup markup);
    // Whether a key typed here opens the list: right after "<", "&" or a value's quote, or once
    // a name is begun. Where a space or a "{" was just typed it waits for the name's first
    // letter, so that the Enter ending a line is not taken for a choice.
    static bool opensOn(const CompletionContext& context);
    // The text a choice writes in place of the prefix. The caret goes to its end, except that an
    // attribute leaves it between the quotes of its value.
    struct Insert {
        QString text;
        int caretBack = 0;
    };
    static Insert insertion(CompletionContext::Kind kind, const QString& choice);
};
