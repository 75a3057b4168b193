/*
 * Moves bytes between two open descriptors, one chunk per Next call, until it returns 0 at the end
 * of the source or -1 on an error that ErrorString then describes.
 */
#include "FileChunkCopy.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

FileChunkCopy::FileChunkCopy(int sourceFd, int targetFd) : m_source(sourceFd), m_target(targetFd) {}

qint64 FileChunkCopy::Next(qint64 max) {
    if (m_kernelCopy) {
        // Null offsets advance both descriptors' own positions, so ReadAndWrite can take over
        // midway exactly where the kernel copy stopped.
        const ssize_t moved =
            ::copy_file_range(m_source, nullptr, m_target, nullptr, static_cast<size_t>(max), 0);
        if (moved >= 0) {
            return moved;
        }
        // Files on different kinds of file system, or one that cannot do it: copy by hand.
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) {
            m_error = errno;
            return -1;
        }
        m_kernelCopy = false;
    }
    return ReadAndWrite(max);
}

qint64 FileChunkCopy::ReadAndWrite(qint64 max) {
    m_buffer.resize(static_cast<size_t>(max));
    const ssize_t got = ::read(m_source, m_buffer.data(), m_buffer.size());
    if (got < 0) {
        m_error = errno;
        return -1;
    }
    // A write may take less than asked: if 1000 of 4096 bytes go out, the next round sends the
    // remaining 3096.
    for (ssize_t put = 0; put < got;) {
        const ssize_t n = ::write(m_target, m_buffer.data() + put, static_cast<size_t>(got - put));
        if (n < 0) {
            m_error = errno;
            return -1;
        }
        put += n;
    }
    return got;
}

QString FileChunkCopy::ErrorString() const {
    return QString::fromLocal8Bit(std::strerror(m_error));
}
