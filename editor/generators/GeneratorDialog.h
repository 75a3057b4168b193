#pragma once

#include <QDialog>

class Host;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// What the generator dialogs share: a fixed-size, modeless window over the main window whose
// boxes sit in a frame captioned "Values", with a row of buttons below it. Every control
// carries its name as its object name.
class GeneratorDialog : public QDialog {
    Q_OBJECT
protected:
    // Without a close box the window manager's close still reaches reject(), which each dialog
    // makes its Cancel.
    GeneratorDialog(Host& host, const char* name, const QString& caption, bool closeBox);

    template <typename T> static T* named(T* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    // A box of the frame on that row, with its label before it, spanning that many columns.
    QLabel* field(int row, const char* label, QWidget* box, int span = 1);
    // A button of the row below the frame.
    QPushButton* button(const char* name, const char* caption);
    // Fixes the size to the layout's once every control is in place.
    void finish();

    Host& host_;
    QGridLayout* values;

private:
    QHBoxLayout* buttons_;
};
