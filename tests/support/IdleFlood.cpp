/*
 * Opens client connections to a Unix socket one after another, stopping at the first that fails,
 * and keeps the descriptors in fds_, which closedByServer probes and the destructor closes.
 */
#include "IdleFlood.h"

#include <QFile>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

IdleFlood::IdleFlood(const QString& path, int count) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    for (int i = 0; i < count; ++i) {
        // Without blocking: a server that takes nothing more must not hang the test.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return;
        }
        int failure = 0;
        const auto tried = [&] {
            failure =
                ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                    ? 0
                    : errno;
            // A full queue gives EAGAIN, the one result worth retrying; success or another error
            // ends the wait at once.
            return failure != EAGAIN;
        };
        if (!QTest::qWaitFor(tried, 2000) || failure != 0) {
            ::close(fd);
            return;
        }
        fds_.push_back(fd);
    }
}

IdleFlood::~IdleFlood() {
    for (const int fd : fds_) {
        ::close(fd);
    }
}

int IdleFlood::closedByServer() const {
    int closed = 0;
    for (const int fd : fds_) {
        pollfd entry{fd, POLLIN, 0};
        char byte = 0;
        // The zero timeout keeps the probe from waiting. A closed peer makes the socket readable
        // with recv returning 0, or -1 after a reset; received data gives 1 and is not counted.
        if (::poll(&entry, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) {
            ++closed;
        }
    }
    return closed;
}
