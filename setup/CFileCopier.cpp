#include "CFileCopier.h"

#include "CProgressDlg.h"
#include "FileChunkCopy.h"
#include "SetupPaths.h"
#include "SetupUi.h"
#include "StagedFile.h"

#include <QFile>
#include <algorithm>
#include <sys/stat.h>

namespace {

// Whether two paths name the very same file or folder. Names cannot tell: the destination may
// reach the distribution through a symbolic link, "." or a hard link, and opening such a
// target for writing would empty the source itself.
bool IsSameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

CFileCopier::CFileCopier(SetupUi& ui, QWidget* messageOwner, int pumpIntervalMs)
    : m_ui(ui), m_messageOwner(messageOwner), m_pump(pumpIntervalMs) {}

CFileCopier::~CFileCopier() = default;

void CFileCopier::SetDestination(const QString& dir) {
    m_strDestDir = dir;
    NormalizePath(m_strDestDir);
}

void CFileCopier::AddFile(const QString& name) {
    m_fileList.append(name);
}

bool CFileCopier::CreateDestination() {
    const CreatePathResult result = CreatePath(m_strDestDir);
    if (result.unexpectedError != 0) {
        Fail(QStringLiteral("CreateDirectory failed, err = %1\n").arg(result.unexpectedError));
    }
    return result.ok;
}

void CFileCopier::Fail(const QString& text) {
    m_ui.ShowMessage(m_messageOwner, text);
}

void CFileCopier::FailKeepingDestination(const QString& text, const QString& reason) {
    Fail(QStringLiteral("%1%2. The files in %3 are as they were.").arg(text, reason, m_strDestDir));
}

bool CFileCopier::Cancelled() {
    m_pump.PumpMessages();
    return m_progress->m_bCancelled;
}

bool CFileCopier::CopyFiles() {
    m_progress = std::make_unique<CProgressDlg>();
    m_progress->Create();
    if (Cancelled()) {
        return false;
    }
    const auto current = CurrentDirectory();
    if (!current) {
        Fail(QStringLiteral("Unable to get current directory"));
        return false;
    }
    QString source = *current;
    NormalizePath(source);
    if (source == m_strDestDir || IsSameFile(QStringLiteral("."), m_strDestDir)) {
        Fail(QStringLiteral("Destination directory cannot be %1").arg(*current));
        return false;
    }
    // Every source is checked before the first byte moves, so that a target which is its own
    // source stops the copy with nothing written.
    qint64 total = 0;
    for (const QString& name : m_fileList) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(QStringLiteral("Can't open filename: %1/%2\n").arg(*current, name));
            return false;
        }
        const QString target = TargetOf(name);
        if (IsSameFile(name, target)) {
            Fail(QStringLiteral("Unable to copy %1/%2 to %3: they are the same file")
                     .arg(*current, name, target));
            return false;
        }
        total += file.size();
    }
    // The copies wait under their temporary names until the last is whole; one that is given
    // up is removed with its temporary name.
    std::vector<std::unique_ptr<StagedFile>> copies;
    qint64 done = 0;
    for (const QString& name : m_fileList) {
        auto copy = CopyOne(*current, name, done, total);
        if (!copy) {
            return false;
        }
        copies.push_back(std::move(copy));
    }
    if (!PutInPlace(copies)) {
        return false;
    }
    m_progress->accept();
    return true;
}

bool CFileCopier::PutInPlace(std::vector<std::unique_ptr<StagedFile>>& copies) {
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (!copies[i]->Commit()) {
            Fail(QStringLiteral("Unable to put %1 in place: %2. The %3 files before it are new; "
                                "it and the files after it are as they were.")
                     .arg(copies[i]->Target(), copies[i]->ErrorString())
                     .arg(i));
            return false;
        }
    }
    return true;
}

QString CFileCopier::TargetOf(const QString& name) const {
    return m_strDestDir + QLatin1Char('/') + name;
}

std::unique_ptr<StagedFile> CFileCopier::CopyOne(const QString& sourceDir, const QString& name,
                                                 qint64& done, qint64 total) {
    const QString target = TargetOf(name);
    m_progress->SetTexts(name, target);
    if (Cancelled()) {
        return nullptr;
    }
    QFile source(name);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Fail(QStringLiteral("Can't open filename: %1/%2\n").arg(sourceDir, name));
        return nullptr;
    }
    auto destination = std::make_unique<StagedFile>(target);
    if (!destination->Open()) {
        FailKeepingDestination(QStringLiteral("Can't open filename: %1\n").arg(target),
                               destination->ErrorString());
        return nullptr;
    }
    // The file moves in 4096-byte blocks: progress, the event pump and the cancel checks all
    // go block by block. The system calls move many blocks at once, which is what makes the
    // copy as fast as cp.
    FileChunkCopy copy(source.handle(), destination->Handle());
    for (;;) {
        const qint64 moved = copy.Next(ChunkBlocks * BlockSize);
        if (moved < 0) {
            FailKeepingDestination(
                QStringLiteral("Unable to copy %1/%2 to %3: ").arg(sourceDir, name, target),
                copy.ErrorString());
            return nullptr;
        }
        if (moved == 0) {
            return destination;
        }
        for (qint64 counted = 0; counted < moved;) {
            if (Cancelled()) {
                return nullptr;
            }
            const qint64 block = std::min<qint64>(BlockSize, moved - counted);
            counted += block;
            done += block;
            m_progress->SetProgress(done, total);
            if (Cancelled()) {
                return nullptr;
            }
        }
    }
}
