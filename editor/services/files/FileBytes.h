#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QFile;

// Reading and writing files whole, for every file the program keeps (documents, command
// files); only regular files are read or written. A write goes to a new file that is renamed
// over the old one, so a failed write never damages what is on disk. Where the folder takes no
// new file, the file is written over where it is, after its new text is kept as a rescue copy
// (RescueCopy) and its room on the disk is reserved.
// Every error is fit to show to the user: the system's reason, and what it means for the file
// where that is not plain.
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

    // Called, when set, after each piece of a write over a file where it is, with the bytes
    // written so far; an answer other than 0 stops the write with that system error. Tests stop
    // the writer midway with it, as a crash or a failing disk would.
    static inline std::function<int(qint64)> inPlaceWritten;
};
