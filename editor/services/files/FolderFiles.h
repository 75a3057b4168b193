#pragma once

#include <QByteArray>
#include <vector>

// The names of a folder's files as the system gives them, bytes that need not be text in any
// encoding, so that no file goes unseen.
class FolderFiles {
public:
    // The ordinary files (and links to them) of the folder, not hidden, not in sub-folders,
    // sorted by byte value; none when the folder cannot be read.
    static std::vector<QByteArray> ordinary(const QByteArray& folder);
};
