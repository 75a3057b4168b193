#pragma once

#include <QString>
#include <QStringList>

class CProgManDde;
class CSetupBackground;
class SetupUi;

// The installer: InitInstance runs the whole wizard over the background window and returns
// false, so no event loop follows and the program ends with the flow.
class CSetupApp {
public:
    // executablePath is the setup program's own file, whose folder holds the files to install;
    // homePath is where the default destination lies.
    CSetupApp(SetupUi& ui, CProgManDde& progman, QString executablePath, QString homePath);

    bool InitInstance();

    // Creates the program group with its three items for the destination as typed; false when
    // Program Manager cannot be reached or the group or the first item cannot be created.
    bool CreateProgramGroup(const QString& destination);

    static const QStringList& FilesToInstall();

private:
    void RunWizard(CSetupBackground& background);
    void MoveToSourceFolder() const;

    SetupUi& m_ui;
    CProgManDde& m_progman;
    QString m_executablePath;
    QString m_homePath;
};
