/*
 * Nothing here waits for a person, so a run cannot stall on a question; the text goes to stderr,
 * which keeps stdout for the tools' own figures.
 */
#include "ConsoleSetupUi.h"

#include <QDialog>
#include <cstdio>

int ConsoleSetupUi::RunDialog(QDialog& dlg) {
    std::fprintf(stderr, "dialog: %s\n", qPrintable(dlg.windowTitle()));
    return QDialog::Rejected;
}

QMessageBox::StandardButton ConsoleSetupUi::Ask(QWidget*, const QString&, const QString& text,
                                                QMessageBox::Icon, QMessageBox::StandardButtons) {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return QMessageBox::Ok;
}

QString ConsoleSetupUi::ChooseDirectory(QWidget*, const QString&, const QString&) {
    return {};
}
