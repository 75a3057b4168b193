#pragma once

#include "services/files/FileCodec.h"

#include <QWidget>

class Host;
class QLabel;
class RichTextBox;

// A document window: the document record and the text control that holds the document. It
// lives inside the main window's workspace from do_new to its unload.
class Child : public QWidget {
    Q_OBJECT
public:
    // The window of a blank document, named after documentnum, the number do_new gave it.
    Child(Host& host, qint16 documentnum);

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

    // Which text the document holds: every edit makes a new one, and putting back a snapshot
    // gives back the one it was taken of. The document is unchanged while it holds the text it
    // held when last read or saved, so an Undo back to that text clears the changed mark with
    // no comparison of texts.
    quint64 text_state() const { return text_state_; }
    // datachanged is false: the text is the one last read or saved (or given up as unchanged).
    void note_unchanged();
    // Another window has written this document's file: no text this one held is on disk any
    // more, so no Undo may call it unchanged again; and it is changed now unless it holds
    // exactly what was written.
    void file_written_elsewhere(const QString& written);
    // The window's caption, on the document and on the workspace's window around it: a
    // maximised document's caption is part of the main window's title, which Qt's workspace
    // stops following once the two have differed.
    void set_caption(const QString& caption);
    // Puts back a snapshot's text, as RichTextBox::restoreFileText does from `current`, and with
    // it the text state it was taken in.
    void restore_text(const QString& text, const QString& current, quint64 state);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layout_text();
    void text_changed();
    Host& host_;
    bool unloaded_ = false;
    quint64 text_state_ = 0;
    quint64 saved_state_ = 0;
    quint64 states_made_ = 0;
    bool restoring_ = false;
};
