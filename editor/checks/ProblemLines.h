#pragma once

#include "checks/Problem.h"

#include <QByteArray>

// Findings as the page checker's own process hands them over: one line each, its fields apart by
// tabs (line, column, severity letter E, W or I, kind, message; a tab, line feed or backslash in
// a field written as \t, \n or \\). Read back, a line that is not of this form ends the reading:
// what came before it is kept, so that output cut short loses only its last finding.
class ProblemLines {
public:
    static QByteArray write(const Problems& problems);
    static Problems read(const QByteArray& bytes);
};
