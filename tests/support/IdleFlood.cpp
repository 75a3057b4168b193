#include "IdleFlood.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int QueueTries = 2000;
} // namespace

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
        // A full queue is given a moment to drain, as a blocking connect would wait for it.
        int tries = 0;
        while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            if (errno != EAGAIN || ++tries == QueueTries) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_fds.push_back(fd);
    }
}

IdleFlood::~IdleFlood() {
    for (const int fd : m_fds) {
        ::close(fd);
    }
}

int IdleFlood::ClosedByServer() const {
    int closed = 0;
    for (const int fd : m_fds) {
        pollfd entry{fd, POLLIN, 0};
        char byte = 0;
        if (::poll(&entry, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) {
            ++closed;
        }
    }
    return closed;
}
