/*
 * Declares the SetupUi that puts real windows on screen; it holds no state, so one object can
 * serve any number of dialogs.
 */
#pragma once

#include "SetupUi.h"

// SetupUi on real Qt windows.
class QtSetupUi : public SetupUi {
public:
    int RunDialog(QDialog& dlg) override;
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons) override;
    QString ChooseDirectory(QWidget* parent, const QString& title, const QString& start) override;
};
