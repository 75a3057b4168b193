#pragma once

#include <QWidget>

class Host;
class QLabel;
class QLineEdit;
class QPushButton;
class TagsController;

// The Custom Commands dialog: edits the user's 32 command slots one at a time. Edits reach the
// table when the slot is left (Next, Previous, Close) and the Custom palette when the dialog
// closes. Closing destroys the dialog, so every opening starts at the first slot.
class Tab_dialog : public QWidget {
    Q_OBJECT
public:
    Tab_dialog(Host& host, TagsController& tags);

    // The slot shown, 0 to 31.
    qint16 entry_index = 0;

    QLabel* V_Index;
    QLabel* Label1;
    QLineEdit* V_caption;
    QLabel* Label2;
    QLineEdit* V_command;
    QLabel* Label3;
    QLineEdit* V_tooltip;
    QPushButton* C_prev;
    QPushButton* C_next;
    QPushButton* V_delete;
    QPushButton* DelAll;
    QPushButton* LoadFile;
    QPushButton* Help;
    QPushButton* C_close;
    QLabel* Label4;
    QLabel* Label5;

    void setup();
    // Shows slot entry_index in the text boxes.
    void setup_view();
    // Copies the text boxes into slot entry_index.
    void save_entry();
    // Moves entry_index by s, stopping at 0 and at 31.
    void incr_test(int s);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void step(int s);
    void delete_entry();
    void delete_all();
    void load_file();

    Host& host_;
    TagsController& tags_;
};
