#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Reading and writing files whole, for every file the program keeps (documents, command
// files); only regular files are read or written. A write goes to a new file that is renamed
// over the old one, so a failed write never damages what is on disk. Where the folder takes no
// new file, the file is written over where it is, after its room on the disk is reserved.
// Every error is the system's reason, fit to show to the user.
class FileBytes {
public:
    // Opens path for reading into file. A named pipe, a device or a folder is refused rather
    // than opened, and opening never waits. The error, or "" when file is open.
    static QString open(QFile& file, const QString& path);
    // The error, or "" when bytes were read.
    static QString read(const QString& path, QByteArray& bytes);
    // The error, or "" when path holds bytes, synced to the disk. A link is followed: the file
    // it points to is replaced and the link stays. A read-only file stays unwritten.
    static QString write(const QString& path, const QByteArray& bytes);
};
