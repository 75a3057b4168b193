#pragma once

#include <QString>

// Starting a program that lives on its own: the program itself with exactly one argument,
// neither of which any shell sees, in the given working folder. Nobody waits for it.
class DetachedProcess {
public:
    // The error, with the system's reason, or "" once the program runs.
    static QString start(const QString& program, const QString& argument,
                         const QString& workingFolder);
};
