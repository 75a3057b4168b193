#pragma once

#include <QString>
#include <QtGlobal>

// The walk's resident memory against a bound: what the program held once it had settled, a
// fixed allowance for caches and allocator pools, and so much per character of the open
// documents' text (their windows, layouts, undo snapshots and the copies a command makes).
class MemoryBound {
public:
    MemoryBound(qint64 allowance, qint64 perCharacter)
        : allowance_(allowance), perCharacter_(perCharacter) {}

    // The resident set of this process in bytes, 0 when it cannot be read.
    static qint64 resident();
    // Takes the memory now as what the program holds with nothing open.
    void settle() { baseline_ = resident(); }
    qint64 baseline() const { return baseline_; }
    qint64 bound(qint64 characters) const {
        return baseline_ + allowance_ + perCharacter_ * characters;
    }
    // "" when the memory now is within the bound for that much text, else the finding.
    QString check(qint64 characters) const;

private:
    qint64 allowance_;
    qint64 perCharacter_;
    qint64 baseline_ = 0;
};
