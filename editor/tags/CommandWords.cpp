/*
 * Ties command words to actions by position: attach() and run() both look a word up in words() and
 * use its index in actions_, so the list must keep one order and length for both.
 */
#include "CommandWords.h"

#include "shell/MenuNames.h"

#include <iterator>

static_assert(std::size(CommandWord::all) == CommandWords::kCount);

const QStringList& CommandWords::words() {
    static const QStringList list = [] {
        QStringList l;
        for (const QLatin1StringView word : CommandWord::all) {
            l << word;
        }
        return l;
    }();
    return list;
}

bool CommandWords::attach(const QString& word, Action action) {
    const qsizetype i = words().indexOf(word);
    if (i < 0) {
        return false;
    }
    // Attaching to the same word again replaces its earlier action.
    actions_.at(static_cast<size_t>(i)) = std::move(action);
    return true;
}

void CommandWords::run(const QString& q) const {
    const qsizetype i = words().indexOf(q);
    // Calling an empty std::function would throw, so a word without an action is skipped here.
    if (i >= 0 && actions_.at(static_cast<size_t>(i))) {
        actions_.at(static_cast<size_t>(i))();
    }
}
