#pragma once

#include "search/SearchDialog.h"

class SearchController;

// The Find dialog: searches the active document forwards from the selection (or from the top),
// within a long selection it was opened over, and hands over to the Replace dialog.
class Find_dialog : public SearchDialog {
    Q_OBJECT
public:
    // Its Replace button hands over to search's Replace dialog.
    Find_dialog(Host& host, SearchController& search);

    QPushButton* Command1;

    // Opens the dialog over the active document.
    void find_do();
    // Find Next: selects the next match, or says that there is none.
    void find_next();
    void close_dialog() override;

private:
    SearchController& search_;
};
