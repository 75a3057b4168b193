#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class SetupUi;

// Asks for the destination folder. m_strDir is written into the field when the dialog opens
// and read back from it when OK is pressed.
class CInstallDirDlg : public QDialog {
    Q_OBJECT
public:
    CInstallDirDlg(SetupUi& ui, QWidget* parent);

    QString m_strDir;

    void accept() override;
    void OnBrowse();

    // The destination ends up inside Program Manager command strings, where a double quote
    // would end a quoted argument early; control characters have no place in a folder name.
    static bool IsAcceptableDestination(const QString& dir);

protected:
    void showEvent(QShowEvent* event) override;

private:
    SetupUi& m_ui;
    QLineEdit* m_edit;
};
