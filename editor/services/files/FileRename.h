#pragma once

#include <QByteArray>

// Renaming a file without ever replacing another one. Paths are the system's bytes.
class FileRename {
public:
    // 0 when source now has the name target, else the system's error number: EEXIST when
    // target is another file. Where source and target are one file (a disk that does not tell
    // letter case apart), the name is simply changed.
    static int without_replacing(const QByteArray& source, const QByteArray& target);
};
