#pragma once

#include "search/SearchDialog.h"

#include <QPointer>

// The Replace dialog: finds and replaces one match at a time (Replace alternates between finding
// and replacing) or all of them in one run with a progress window. One undo step, taken when the
// dialog is opened, takes back everything it did.
class Replace_dialog : public SearchDialog {
    Q_OBJECT
public:
    explicit Replace_dialog(Host& host);

    QLabel* Label1_1;
    QComboBox* Combo2;
    QPushButton* Replace;
    QPushButton* ReplaceAll;

    QString last_replace;
    // The texts of the latest search, escapes translated.
    QString search_text;
    QString replace_text;
    // The latest search found a match, which is selected and waits for Replace.
    bool pending = false;
    // Set by Close: a running Replace All stops.
    bool stop_request = false;

    // Opens the dialog over the active document.
    void find_do();
    // One search, or with replace_all the whole Replace All run.
    void find_process(bool replace_all);
    // The Replace button: replaces the waiting match, or else searches.
    void replace_click();
    void close_dialog() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void run_replace_all(RichTextBox* rtb);
    // Whether the selection is still the match that the latest search found.
    bool match_selected(const RichTextBox& rtb) const;

    // Where the latest search found its match.
    qsizetype pending_at_ = -1;
    QPointer<RichTextBox> pending_in_;
    // Right after the replacement last put into this control, where the next search starts.
    QPointer<RichTextBox> inserted_in_;
    qsizetype after_insert_ = -1;
};
