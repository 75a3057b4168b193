#pragma once

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

// Conditions of the file system that a test sets up for a while and takes down again.

// The superuser passes every permission check. While one of these lives, files are reached with
// the rights of an ordinary user, so that permission bits count as they do for one.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (root_) {
            ::setfsgid(kNobody);
            ::setfsuid(kNobody);
        }
    }
    ~AsOrdinaryUser() {
        if (root_) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    const bool root_ = ::geteuid() == 0;
};

// A disk that fills up after a number of bytes, for the superuser too: the process's file size
// limit refuses a write beyond it as a full disk would, only with "File too large".
class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullAfter() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int);
};
