#pragma once

#include <sys/types.h>

// A running process's limit of open files set just above what it has open now, so that a
// flood makes it run out after a few connections, as the session's limit of 1024 does after a
// thousand. The limit it had comes back when this goes.
class LoweredFileLimit {
public:
    LoweredFileLimit(pid_t pid, int headroom);
    ~LoweredFileLimit();
    LoweredFileLimit(const LoweredFileLimit&) = delete;
    LoweredFileLimit& operator=(const LoweredFileLimit&) = delete;

    // Whether the limit was lowered (and so will be put back).
    bool lowered() const { return lowered_; }
    // Puts the limit back now; whether it could be.
    bool restore();

private:
    pid_t pid_;
    unsigned long long saved_soft_ = 0;
    unsigned long long saved_hard_ = 0;
    bool lowered_ = false;
};
