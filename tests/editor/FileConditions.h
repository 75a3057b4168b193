#pragma once

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

// Conditions of the file system that a test sets up for a while and takes down again.

// The ordinary user who writes, when the tests run as the superuser.
constexpr unsigned kNobody = 65534;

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

// A folder that takes no new file, holding a page anyone may write: the way web folders are
// often set up. The user's state folder ($XDG_STATE_HOME, which keeps the rescue copy of such a
// write) belongs to the user who writes, as in their own home. The folder is opened up again at
// the end so that it can be removed.
class LockedFolder {
public:
    LockedFolder(const QString& base, const QByteArray& bytes) : folder_(base + "/site") {
        QDir().mkpath(folder_);
        page = folder_ + "/page.htm";
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        QFile::setPermissions(page, kReadable | QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                        QFileDevice::WriteOther);
        QFile::setPermissions(folder_, kReadable | kSearchable);
        QFile::setPermissions(base, kReadable | kSearchable | QFileDevice::WriteOwner);
        const QString state = qEnvironmentVariable("XDG_STATE_HOME");
        if (!state.isEmpty() && QDir().mkpath(state) && ::geteuid() == 0) {
            (void)::chown(QFile::encodeName(state).constData(), kNobody, kNobody);
        }
    }
    ~LockedFolder() {
        QFile::setPermissions(folder_, kReadable | kSearchable | QFileDevice::WriteOwner);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    QString page;

private:
    static constexpr QFileDevice::Permissions kReadable =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    static constexpr QFileDevice::Permissions kSearchable =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QString folder_;
};
