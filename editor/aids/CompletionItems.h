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
    // The text a choice writes in place of the prefix. The caret goes to its end, except that an
    // attribute leaves it between the quotes of its value.
    struct Insert {
        QString text;
        int caretBack = 0;
    };
    static Insert insertion(CompletionContext::Kind kind, const QString& choice);
};
