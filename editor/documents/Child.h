#pragma once

#include "platform/FileCodec.h"

#include <QWidget>

class Main;
class QLabel;
class RichTextBox;

// A document window: the document record and the text control that holds the document. It
// lives inside the main window's workspace from do_new to its unload.
class Child : public QWidget {
    Q_OBJECT
public:
    explicit Child(Main& main);

    // The document record.
    QString filename;
    QString pathname;
    bool datachanged = false;
    bool oldchanged = false;
    bool noname = true;
    bool notified_about_autocopy = false;
    qint16 autocopy = 0;
    qint32 linenum = 0;
    bool suppress_changes = false;
    // How the file's bytes were read, and so how they are written back.
    Encoding encoding = Encoding::Utf8;

    RichTextBox* RTB1;
    QLabel* Label1;

    // The close question; true when the window may close.
    bool query_close();
    // Unload after an allowed close.
    void unload();
    void on_activate();
    void selection_changed();
    // The window's designed size, frame included; without it the workspace shows a new window
    // collapsed to its title bar.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layout_text();
    void text_changed();
    Main& main_;
    bool unloaded_ = false;
};
