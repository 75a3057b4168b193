#include "CFileCopier.h"

#include "CProgressDlg.h"
#include "SetupPaths.h"
#include "SetupUi.h"

#include <QFile>
#include <array>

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
    if (source == m_strDestDir) {
        Fail(QStringLiteral("Destination directory cannot be %1").arg(*current));
        return false;
    }
    qint64 total = 0;
    for (const QString& name : m_fileList) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(QStringLiteral("Can't open filename: %1/%2\n").arg(*current, name));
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

bool CFileCopier::CopyOne(const QString& sourceDir, const QString& name, qint64& done,
                          qint64 total) {
    const QString target = m_strDestDir + QLatin1Char('/') + name;
    m_progress->SetTexts(name, target);
    if (Cancelled()) {
        return false;
    }
    QFile source(name);
    if (!source.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("Can't open filename: %1/%2\n").arg(sourceDir, name));
        return false;
    }
    QFile destination(target);
    if (!destination.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail(QStringLiteral("Can't open filename: %1\n").arg(target));
        return false;
    }
    std::array<char, BlockSize> buffer{};
    for (;;) {
        const qint64 got = source.read(buffer.data(), BlockSize);
        if (got < 0) {
            Fail(QStringLiteral("Unable to read %1/%2: %3")
                     .arg(sourceDir, name, source.errorString()));
            return false;
        }
        if (got == 0) {
            break;
        }
        if (Cancelled()) {
            return false;
        }
        if (destination.write(buffer.data(), got) != got) {
            Fail(QStringLiteral("Unable to write %1: %2").arg(target, destination.errorString()));
            return false;
        }
        done += got;
        m_progress->SetProgress(done, total);
        if (Cancelled()) {
            return false;
        }
    }
    if (!destination.flush()) {
        Fail(QStringLiteral("Unable to write %1: %2").arg(target, destination.errorString()));
        return false;
    }
    return true;
}
