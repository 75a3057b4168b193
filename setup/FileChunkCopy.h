#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Moves bytes from one open file to another, many blocks per system call. The kernel copies
// them itself where it can, so they never pass through this process; otherwise they are read
// and written through a buffer.
class FileChunkCopy {
public:
    FileChunkCopy(int sourceFd, int targetFd);

    // Moves up to max bytes and gives how many: 0 at the end of the source, -1 on an error.
    qint64 Next(qint64 max);
    QString ErrorString() const;

private:
    qint64 ReadAndWrite(qint64 max);

    int m_source;
    int m_target;
    bool m_kernelCopy = true;
    int m_error = 0;
    std::vector<char> m_buffer;
};
