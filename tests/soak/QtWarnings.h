#pragma once

#include <QStringList>

// Qt's warnings while the walk runs: most tell of a call the program got wrong (a position out
// of range, a signal to nowhere), and each is a finding of the step it came in. A few tell only
// of the platform the walk runs on, or of a page's own markup, and are passed over.
class QtWarnings {
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    // The warnings since the last call.
    QStringList take();
};
