/*
 * Sets an inotify watch on each folder that exists and turns the queued events into readable lines
 * on request. The constructor records which watch belongs to which folder, and written() empties
 * the queue and looks the folders up there. inotify does not descend, so only the entries directly
 * in a folder are seen.
 */
#include "WriteWatch.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

WriteWatch::WriteWatch(const QStringList& folders) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const QString& folder : folders) {
        if (fd_ < 0 || !QFileInfo(folder).isDir()) {
            continue;
        }
        const int wd = inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                         IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO |
                                             IN_MOVED_FROM | IN_DELETE | IN_ATTRIB);
        if (wd >= 0) {
            watches_.insert(wd, folder);
        }
    }
}

WriteWatch::~WriteWatch() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

QStringList WriteWatch::written() {
    QStringList found;
    alignas(inotify_event) std::array<char, 16384> buffer{};
    for (;;) {
        // The descriptor is non-blocking: with the queue empty, read() returns -1 and the loop
        // ends instead of waiting.
        const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n <= 0) {
            break;
        }
        for (ssize_t at = 0; at < n;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            // Changed content, a finished write and a file moved in all fall through to "written".
            const QString what = (event.mask & (IN_DELETE | IN_MOVED_FROM))
                                     ? QStringLiteral("removed")
                                 : (event.mask & IN_CREATE) ? QStringLiteral("made")
                                 : (event.mask & IN_ATTRIB) ? QStringLiteral("attributes changed")
                                                            : QStringLiteral("written");
            found << watches_.value(event.wd) + QLatin1Char('/') +
                         (event.len > 0 ? QFile::decodeName(name) : QString()) +
                         QStringLiteral(" (") + what + QLatin1Char(')');
            // Events vary in length: len counts the name with its padding and is 0 when the event
            // concerns the folder itself.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    // A file written in several pieces gives several equal lines, of which one stays.
    found.removeDuplicates();
    return found;
}
