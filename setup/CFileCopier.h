#pragma once

#include "MessagePump.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CProgressDlg;
class QWidget;
class SetupUi;
class StagedFile;

// Creates the destination folder and copies the listed files from the current directory into
// it in 4096-byte blocks, with the progress window up. Failures are shown through ui, with
// messageOwner as the owner of the message boxes. Owns the progress window, which stays on
// screen after a failure until the copier goes.
//
// Every file is written under a temporary name beside its target, and the files take their
// names only when all of them are whole: a cancel, a failure or a crash during the copy leaves
// whatever an earlier install put in the destination exactly as it was.
class CFileCopier {
public:
    static constexpr int BlockSize = 4096;
    // Blocks read or written by one system call.
    static constexpr int ChunkBlocks = 256;

    // pumpIntervalMs: see MessagePump; 0 dispatches events at every call.
    CFileCopier(SetupUi& ui, QWidget* messageOwner,
                int pumpIntervalMs = MessagePump::DefaultIntervalMs);
    ~CFileCopier();

    // Keeps dir normalised.
    void SetDestination(const QString& dir);
    void AddFile(const QString& name);
    bool CreateDestination();
    // True when every file was copied; false on any failure (after its message) or on cancel.
    bool CopyFiles();

    const QString& Destination() const { return m_strDestDir; }
    // The progress window, once CopyFiles has made it.
    CProgressDlg* ProgressDialog() const { return m_progress.get(); }

private:
    // Where the distribution file `name` is copied to.
    QString TargetOf(const QString& name) const;
    // The whole copy of name under its temporary name, or null after a failure or a cancel.
    std::unique_ptr<StagedFile> CopyOne(const QString& sourceDir, const QString& name, qint64& done,
                                        qint64 total);
    // Renames the whole copies over their targets, in the order of the list.
    bool PutInPlace(std::vector<std::unique_ptr<StagedFile>>& copies);
    bool Cancelled();
    void Fail(const QString& text);
    // A failure with the destination: what the system said, and that nothing there changed.
    void FailKeepingDestination(const QString& text, const QString& reason);

    SetupUi& m_ui;
    QWidget* m_messageOwner;
    QString m_strDestDir;
    QStringList m_fileList;
    std::unique_ptr<CProgressDlg> m_progress;
    MessagePump m_pump;
};
