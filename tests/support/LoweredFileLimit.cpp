/*
 * Lowers a process's soft limit through prlimit and keeps the old pair for restoring.
 */
#include "LoweredFileLimit.h"

#include <QDir>
#include <sys/resource.h>

LoweredFileLimit::LoweredFileLimit(pid_t pid, int headroom) : pid_(pid) {
    const auto open = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot);
    rlimit saved{};
    if (::prlimit(pid, RLIMIT_NOFILE, nullptr, &saved) != 0) {
        return;
    }
    saved_soft_ = saved.rlim_cur;
    saved_hard_ = saved.rlim_max;
    rlimit low = saved;
    // The hard limit stays, since raising it again would need privileges.
    low.rlim_cur = static_cast<rlim_t>(open.size() + headroom);
    lowered_ = ::prlimit(pid, RLIMIT_NOFILE, &low, nullptr) == 0;
}

LoweredFileLimit::~LoweredFileLimit() {
    restore();
}

bool LoweredFileLimit::restore() {
    if (!lowered_) {
        return false;
    }
    const rlimit saved{static_cast<rlim_t>(saved_soft_), static_cast<rlim_t>(saved_hard_)};
    // Stays true when the call fails, so the destructor tries again; after a success, further
    // calls return false.
    lowered_ = ::prlimit(pid_, RLIMIT_NOFILE, &saved, nullptr) != 0;
    return !lowered_;
}
