/*
 * Answers the installer's questions with modal Qt windows; each call blocks in a nested event loop
 * until the user has finished.
 */
#include "QtSetupUi.h"

#include <QDialog>
#include <QFileDialog>

int QtSetupUi::RunDialog(QDialog& dlg) {
    return dlg.exec();
}

QMessageBox::StandardButton QtSetupUi::Ask(QWidget* parent, const QString& title,
                                           const QString& text, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, parent);
    // With standard buttons only, exec returns the value of the button pressed, so the cast is
    // exact.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtSetupUi::ChooseDirectory(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}
