#pragma once

#include "SetupUi.h"

// SetupUi for the tools in this folder: nothing is expected to be asked, so every message is
// printed and every dialog rejected.
class ConsoleSetupUi : public SetupUi {
public:
    int RunDialog(QDialog& dlg) override;
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons) override;
    QString ChooseDirectory(QWidget* parent, const QString& title, const QString& start) override;
};
