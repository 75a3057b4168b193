#pragma once

#include "textcontrol/FormattedRun.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

class ConversionsController;
class Host;
class QGroupBox;
class QLabel;
class QMimeData;
class QPushButton;
class RichTextBox;

// The drag-and-drop mailbox: a small floating window that takes a selection dropped from
// another program, or a file from the file manager, and holds it until one of the Convert
// buttons puts it into the current document and converts it. It is made on first use and
// afterwards only hidden, so that a dropped content waits in it.
class DragDrop_Dialog : public QWidget {
    Q_OBJECT
public:
    // The Convert buttons run the controller's conversions.
    DragDrop_Dialog(Host& host, ConversionsController& conversions);

    // Set by the opening command; cleared on load and by Close.
    bool hello = false;

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    // Shows what was dropped; the drop lands here.
    RichTextBox* DocDrop;
    QLabel* DocPic;
    QLabel* Label1;
    QPushButton* C_Table;
    QPushButton* C_Text;
    QPushButton* C_Outline;
    QPushButton* help;
    QPushButton* Close;
    // The pictures by key: "i1" empty, "i2" holding content.
    QHash<QString, QPixmap> piclist;

    // The key of the picture shown.
    QString picture() const { return picture_; }
    // Whether a drop left text to convert.
    bool holds_text() const;
    // The content, which leaves the mailbox.
    FormattedText take_content();
    // Takes in what a drop brings; tells the user of files that could not be read.
    void accept_drop(const QMimeData& mime);
    // A Convert button: 0 table, 1 text, 2 outline.
    void drop_process(int index);
    void close_mailbox();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void show_picture(const QString& key);
    // The picture that tells whether the mailbox holds something.
    void show_state();

    Host& host_;
    ConversionsController& conversions_;
    // A conversion is running: changes of DocDrop are not a drop.
    bool converting = false;
    FormattedText content_;
    QString picture_;
};
