#pragma once

#include "Ui.h"

class QWidget;

// Real Qt dialogs, parented to the given window (not owned).
class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> openFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFile(const FileRequest& request) override;
    std::optional<QFont> chooseFont(const QFont& preset) override;
    std::optional<QColor> chooseColor() override;
    bool choosePrinter(QPrinter& printer, bool selection) override;
    QAction* popupMenu(QMenu& menu) override;

    // "HTML Files|*.html;*.htm|All Files|*.*" becomes Qt's name filter list; a description
    // that already ends in its patterns ("Text Files (*.txt)|*.txt") is not given them twice;
    // the program pattern shows every name ("Executable Files (*)").
    static QStringList nameFilters(const QString& filter);

private:
    std::optional<FileChoice> runFileDialog(const FileRequest& request, bool save);
    QWidget* parent_;
};
