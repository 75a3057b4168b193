#pragma once

#include "checks/Problem.h"

#include <QString>

// Check Page run in the checker's own process (tagsmith-check), so that a page on which the
// checking library loops or overflows its stack costs the editor one finding saying the page
// could not be checked, never a hung thread or the program. It blocks its caller: it is run on
// a worker thread.
class CheckProcess {
public:
    static constexpr int kTimeLimitMs = 5000;

    // Where the checker's program is: TAGSMITH_CHECK_PROGRAM when set, else beside the program
    // (the build folder) or in its libexec folder (an install).
    static QString program();
    static Problems check(const QString& text, int timeLimitMs = kTimeLimitMs);
};
