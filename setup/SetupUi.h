#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Everything the installer asks the user goes through here: its own modal dialogs, message
// boxes and the folder chooser. QtSetupUi shows them; tests answer them from a script.
class SetupUi {
public:
    virtual ~SetupUi() = default;

    // Runs dlg modally and gives its result (QDialog::Accepted or QDialog::Rejected).
    virtual int RunDialog(QDialog& dlg) = 0;

    virtual QMessageBox::StandardButton Ask(QWidget* parent, const QString& title,
                                            const QString& text, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons) = 0;

    // The platform's folder chooser; empty when the user cancels.
    virtual QString ChooseDirectory(QWidget* parent, const QString& title,
                                    const QString& start) = 0;

    // The installer's message box: the program's name as title, a warning sign and OK only.
    void ShowMessage(QWidget* parent, const QString& text) {
        Ask(parent, QStringLiteral("Setup"), text, QMessageBox::Warning, QMessageBox::Ok);
    }
};
