#pragma once

#include <QList>
#include <QString>

// One finding of a check, as the Problems list shows it and goes to it.
struct Problem {
    enum class Severity { Error, Warning, Info };

    // The page it was found in: "" for the document the check was made for, else a file's
    // absolute path (a site check's findings).
    QString file;
    // 1-based; 0 when the finding belongs to the whole file.
    int line = 0;
    int column = 0;
    Severity severity = Severity::Warning;
    // A stable name of the kind of finding ("MISSING_ENDTAG_FOR", "broken-link"), by which the
    // user hides a kind for good.
    QString kind;
    QString message;
};

using Problems = QList<Problem>;
