#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Watches the folders outside the walk's own where a program that ignored its environment
// would write: the user's real home, its settings and data folders, and the folder the walk
// was started from. Every file made, written, moved or removed there is a finding.
class WriteWatch {
public:
    // Watches each folder of `folders` that exists.
    explicit WriteWatch(const QStringList& folders);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    QStringList watched() const { return watches_.values(); }
    // What was written in the watched folders since the last call, "folder/name (what)".
    QStringList written();

private:
    int fd_ = -1;
    QHash<int, QString> watches_;
};
