/*
 * Runs the installation as one straight sequence of pages and steps. The folder text goes from the
 * folder page to the copier and later to the program group. Leaving either of the first two pages,
 * or failing to create the folder or copy the files, ends the flow; a failed program group only
 * shows a message, and the success page still follows. The background is made first and outlives
 * the pages it owns.
 */
#include "CSetupApp.h"

#include "CCreateGroupDlg.h"
#include "CFileCopier.h"
#include "CInstallDirDlg.h"
#include "CProgManDde.h"
#include "CSetupBackground.h"
#include "CSuccessDlg.h"
#include "CWelcomeDlg.h"
#include "SetupPaths.h"
#include "SetupUi.h"

namespace {
const QString GroupName = QStringLiteral("QUARN");
} // namespace

CSetupApp::CSetupApp(SetupUi& ui, CProgManDde& progman, QString executablePath, QString homePath)
    : m_ui(ui), m_progman(progman), m_executablePath(std::move(executablePath)),
      m_homePath(std::move(homePath)) {}

const QStringList& CSetupApp::FilesToInstall() {
    // The copier checks and copies in this order and opens these exact names, so on a
    // case-sensitive file system the distribution files must match them letter for letter.
    static const QStringList files = {QStringLiteral("QUARN.EXE"),   QStringLiteral("README.TXT"),
                                      QStringLiteral("QUARN.HLP"),   QStringLiteral("MFC30.DLL"),
                                      QStringLiteral("MFCN30.DLL"),  QStringLiteral("MSVCRT20.DLL"),
                                      QStringLiteral("QTERM.FON"),   QStringLiteral("QTERMW.FON"),
                                      QStringLiteral("QTERMDT.FON"), QStringLiteral("QTERMDB.FON")};
    return files;
}

bool CSetupApp::InitInstance() {
    CSetupBackground background;
    background.Create();
    RunWizard(background);
    return false;
}

void CSetupApp::MoveToSourceFolder() const {
    // Cuts at the slash before the file name: for "/cd/SETUP" the cut is 3 and the folder "/cd".
    // Without a slash the working directory stays as it is.
    const qsizetype cut = m_executablePath.lastIndexOf(QLatin1Char('/'));
    if (cut >= 0) {
        SetCurrentDirectory(m_executablePath.left(cut));
    }
}

void CSetupApp::RunWizard(CSetupBackground& background) {
    CWelcomeDlg welcome(&background);
    if (m_ui.RunDialog(welcome) != QDialog::Accepted) {
        return;
    }
    CInstallDirDlg installDir(m_ui, &background);
    installDir.m_strDir = m_homePath + QStringLiteral("/QUARN/");
    if (m_ui.RunDialog(installDir) != QDialog::Accepted) {
        return;
    }
    // The text as the page left it; the copier normalises only its own copy.
    const QString destination = installDir.m_strDir;

    CFileCopier copier(m_ui, &background);
    copier.SetDestination(destination);
    for (const QString& file : FilesToInstall()) {
        copier.AddFile(file);
    }
    if (!copier.CreateDestination()) {
        m_ui.ShowMessage(
            &background,
            QStringLiteral("Unable to create destination directory: %1").arg(destination));
        return;
    }
    // Must come before CopyFiles, which opens the files by bare name and takes the current
    // directory as the source.
    MoveToSourceFolder();
    // A cancelled copy also returns false, so it ends here with the same message as a failure.
    if (!copier.CopyFiles()) {
        m_ui.ShowMessage(&background, QStringLiteral("Failed to install QUARN"));
        return;
    }

    CCreateGroupDlg createGroup(&background);
    // The group is attempted only after OK, so Skip reaches the success page without a message.
    if (m_ui.RunDialog(createGroup) == QDialog::Accepted && !CreateProgramGroup(destination)) {
        m_ui.ShowMessage(&background,
                         QStringLiteral("Failed to complete installation of program group"));
    }
    CSuccessDlg success(&background);
    m_ui.RunDialog(success);
}

bool CSetupApp::CreateProgramGroup(const QString& destination) {
    bool result = m_progman.Connect() && m_progman.CreateGroup(GroupName);
    if (result) {
        QString iconPath = QStringLiteral("%1/QUARN.EXE").arg(destination);
        // Program Manager reads an unquoted icon path only up to its first blank.
        if (destination.indexOf(QLatin1Char(' ')) >= 1) {
            iconPath = QLatin1Char('"') + iconPath + QLatin1Char('"');
        }
        // This first item decides the result. The other two are tried only after it succeeds, and
        // their results are ignored.
        result = m_progman.AddItem(QStringLiteral("QUARN"), QStringLiteral("QUARN"), iconPath,
                                   destination);
        if (result) {
            m_progman.AddItem(QStringLiteral("NOTEPAD README.TXT"), QStringLiteral("README"),
                              QStringLiteral("NOTEPAD.EXE"), destination);
            m_progman.AddItem(QStringLiteral("WINHELP QUARN.HLP"), QStringLiteral("QUARN Help"),
                              QStringLiteral("WINHELP.EXE"), destination);
        }
    }
    // Reached on every path, even when Connect failed, so Disconnect has to cope with there being
    // no conversation.
    m_progman.Disconnect();
    return result;
}
