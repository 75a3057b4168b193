#include "CFileCopier.h"

#include "CProgressDlg.h"
#include "FileChunkCopy.h"
#include "SetupPaths.h"
#include "SetupUi.h"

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
    qint64 done = 0;
    for (const QString& name : m_fileList) {
        if (!CopyOne(*current, name, done, total)) {
            return false;
        }
    }
    m_progress->accept();
    return true;
}

QString CFileCopier::TargetOf(const QString& name) const {
    return m_strDestDir + QLatin1Char('/') + name;
}

bool CFileCopier::CopyOne(const QString& sourceDir, const QString& name, qint64& done,
                          qint64 total) {
    const QString target = TargetOf(name);
    m_progress->SetTexts(name, target);
    if (Cancelled()) {
        return false;
    }
    QFile source(name);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Fail(QStringLiteral("Can't open filename: %1/%2\n").arg(sourceDir, name));
        return false;
    }
    QFile destination(target);
    if (!destination.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        Fail(QStringLiteral("Can't open filename: %1\n").arg(target));
        return false;
    }
    // The file moves in 4096-byte blocks: progress, the event pump and the cancel checks all
    // go block by block. The system calls move many blocks at once, which is what makes the
    // copy as fast as cp; after a cancel the target holds exactly the blocks counted before it.
    FileChunkCopy copy(source.handle(), destination.handle());
    for (;;) {
        const qint64 moved = copy.Next(ChunkBlocks * BlockSize);
        if (moved < 0) {
            Fail(QStringLiteral("Unable to copy %1/%2 to %3: %4")
                     .arg(sourceDir, name, target, copy.ErrorString()));
            return false;
        }
        if (moved == 0) {
            return true;
        }
        qint64 counted = 0;
        bool cancelled = false;
        while (counted < moved && !cancelled) {
            cancelled = Cancelled();
            if (!cancelled) {
                const qint64 block = std::min<qint64>(BlockSize, moved - counted);
                counted += block;
                done += block;
                m_progress->SetProgress(done, total);
                cancelled = Cancelled();
            }
        }
        if (cancelled) {
            if (!copy.Truncate(copy.Written() - (moved - counted))) {
                Fail(QStringLiteral("Unable to write %1: %2").arg(target, copy.ErrorString()));
            }
            return false;
        }
    }
}
