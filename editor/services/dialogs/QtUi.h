#pragma once

#include "Ui.h"

class QMessageBox;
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
    std::optional<int> askNumber(const QString& text, const QString& title, int value, int lowest,
                                 int highest) override;
    std::optional<QString> askText(const QString& text, const QString& title,
                                   const QString& value) override;

    // "HTML Files|*.html;*.htm|All Files|*.*" becomes Qt's name filter list; a description
    // that already ends in its patterns ("Text Files (*.txt)|*.txt") is not given them twice;
    // the program pattern shows every name ("Executable Files (*)").
    static QStringList nameFilters(const QString& filter);
    // The filters as the file dialog is given them: each shown as nameFilters() shows it, and
    // matching names whatever their letter case, since a native dialog on this system would
    // match "*.gif" to logo.gif only. Each letter of a pattern becomes a class of both cases
    // ("*.[gG][iI][fF]"), kept out of sight behind the shown text.
    static QStringList dialogFilters(const QString& filter);

private:
    // Breaks the box's text into lines and sizes the box to them.
    void fit_text(QMessageBox& box);
    std::optional<FileChoice> runFileDialog(const FileRequest& request, bool save);
    QWidget* parent_;
};
