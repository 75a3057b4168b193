#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The sixteen command words of the palettes ("!NewTable", "!InputField", ...). Each word runs
// what its subsystem attaches to it; a word with nothing attached yet, like any other text
// beginning with "!", does nothing.
class CommandWords {
public:
    static constexpr int kCount = 16;
    using Action = std::function<void()>;

    // The words in the order they are compared.
    static const QStringList& words();

    // Gives a command word what it runs. Any other word gets nothing (false): it could never
    // be run anyway.
    bool attach(const QString& word, Action action);
    // Runs the action of the word equal to q (case-sensitive), if it has one.
    void run(const QString& q) const;

private:
    std::array<Action, kCount> actions_;
};
