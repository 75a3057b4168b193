#pragma once

#include <QString>

// Renaming a file without ever replacing another one.
class FileRename {
public:
    // 0 when from now has the name to, else the system's error number: EEXIST when to is
    // another file. Where from and to are one file (a disk that does not tell letter case
    // apart), the name is simply changed.
    static int without_replacing(const QString& from, const QString& to);
};
