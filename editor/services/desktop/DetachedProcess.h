#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class QObject;

// Starting a program that lives on its own: the program with its arguments, none of which any
// shell sees, in the given working folder and a session of its own. Nobody waits for it; for
// a short moment after the start it is watched, so that a program that gives up at once (a
// launcher that cannot find what it launches) is not taken for one that runs.
class DetachedProcess {
public:
    struct Command {
        QString program;
        QStringList arguments;
        // NAME=value pairs set in the program's environment over the editor's own.
        QStringList environment;
        QString workingFolder;
    };
    // Called when the program ended within the moment with a failure: its exit status or the
    // signal that ended it, as a sentence.
    using Failure = std::function<void(const QString& reason)>;

    // Starts command. The error, with the system's reason, or "" once the program runs; then
    // failed is called if it ends within moment with a failure status. The watch belongs to
    // owner: it ends, unreported, with owner.
    static QString start(const Command& command, QObject* owner, std::chrono::milliseconds moment,
                         Failure failed);
};
