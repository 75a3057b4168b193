#pragma once

#include <QString>

class QWidget;
class SetupUi;

// The folder chooser behind Browse: the platform's own, opened at the initial folder.
class CDirSelectDlg {
public:
    CDirSelectDlg(SetupUi& ui, QWidget* owner, QString initialDir);

    // True when the user chose a folder.
    bool DoModal();

    // The chosen folder with a trailing separator, as the old chooser returned it.
    QString GetDirectory() const;

private:
    SetupUi& m_ui;
    QWidget* m_owner;
    QString m_initialDir;
    QString m_chosen;
};
