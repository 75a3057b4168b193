#pragma once

#include <QString>

// A file written under a temporary name in the folder of its target, which takes the target's
// name only when it is committed. Until then the target, if there is one, is untouched; a
// staged file that is never committed is removed with its temporary name.
class StagedFile {
public:
    explicit StagedFile(QString target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Makes the temporary file. Fails, as opening the target for writing would, when the
    // target is a folder or may not be written; a new file has the old one's permissions.
    bool Open();
    // The descriptor to write to, while open.
    int Handle() const { return m_fd; }
    // Closes the file and renames it over the target.
    bool Commit();

    const QString& Target() const { return m_target; }
    QString ErrorString() const;

private:
    bool Fail();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    int m_error = 0;
};
