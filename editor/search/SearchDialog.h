#pragma once

#include <QWidget>

class Host;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class RichTextBox;

// What the Find and Replace dialogs share: the search box with its history, the three options,
// the note on the escapes, Find Next, Help and Close, and their life. Each is made hidden with
// the main window and only hidden again by Close, so that its histories and options last for
// the run (nothing of it is stored in the settings). Shown, it floats above the main window;
// activated while not opened through do_find, it hides at once.
class SearchDialog : public QWidget {
    Q_OBJECT
public:
    // Set by do_find just before the dialog is shown; cleared by Close.
    bool hello = false;
    qint16 opt_whole_word = 0;
    qint16 opt_match_case = 0;
    qint16 opt_search_all = 0;
    // The search text last added to the history.
    QString last_search;
    // Where a search stops: the end of a long selection the dialog was opened over; 0 is the
    // end of the text.
    qsizetype range_end = 0;

    QLabel* Label1;
    QComboBox* Combo1;
    QCheckBox* WholeWord;
    QCheckBox* MatchCase;
    QCheckBox* SearchAll;
    QLabel* Label2;
    QPushButton* FindNext;
    QPushButton* Help;
    QPushButton* Cancel;

    // Close: hides the dialog and gives the keyboard back to the document.
    virtual void close_dialog();

protected:
    SearchDialog(Host& host, const QString& name, const QString& caption, const QString& label);

    // The text control's find options for the options set.
    int options() const;
    // The active document's text control, or nullptr when no document is open.
    RichTextBox* document_text() const;
    // Opening over the document: a short selection becomes the search text (and is collapsed to
    // its start), a long one limits the search to its end.
    void take_selection();
    // Shows the dialog with the boxes mirroring the options and the keyboard in the search box.
    void show_dialog();
    // Adds the box's text to the top of its history when it differs from the last one added.
    static void remember(QComboBox* box, QString& last);
    static QComboBox* history_box(const char* name);

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    Host& host_;

private:
    // Whether the dialog has had its first place beside the main window; the user's moves
    // after that are kept.
    bool placed_ = false;
};
