/*
 * Keeps a fixed list of words and one callback for each, joined only by position: a word's index
 * in the list is also the index of its action. Both attaching and running look the word up in that
 * list first.
 */
#include "CommandWords.h"

const QStringList& CommandWords::words() {
    // The list must stay as long as kCount: a seventeenth word would make at() throw.
    static const QStringList list = {QStringLiteral("!NewTable"),     QStringLiteral("!InputField"),
                                     QStringLiteral("!NewDoc"),       QStringLiteral("!NewColor"),
                                     QStringLiteral("!SelColor"),     QStringLiteral("!NewLink"),
                                     QStringLiteral("!EditLink"),     QStringLiteral("!NewImage"),
                                     QStringLiteral("!EditImage"),    QStringLiteral("!Tab_Table"),
                                     QStringLiteral("!Text_HTML"),    QStringLiteral("!Table_Tab"),
                                     QStringLiteral("!Outline_HTML"), QStringLiteral("!DragDrop"),
                                     QStringLiteral("!NewRow"),       QStringLiteral("!NewSound")};
    return list;
}

bool CommandWords::attach(const QString& word, Action action) {
    const qsizetype i = words().indexOf(word);
    if (i < 0) {
        return false;
    }
    actions_.at(static_cast<size_t>(i)) = std::move(action);
    return true;
}

void CommandWords::run(const QString& q) const {
    const qsizetype i = words().indexOf(q);
    // Calling an empty std::function throws, so a word without an action is passed over.
    if (i >= 0 && actions_.at(static_cast<size_t>(i))) {
        actions_.at(static_cast<size_t>(i))();
    }
}
