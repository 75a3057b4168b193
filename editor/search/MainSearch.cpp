#include "search/Find_dialog.h"
#include "search/Replace_dialog.h"
#include "shell/Main.h"

#include <QAction>

void Main::build_search_items() {
    connect(menu_item(QStringLiteral("Find")), &QAction::triggered, this,
            [this] { do_find(false); });
    connect(menu_item(QStringLiteral("Replace")), &QAction::triggered, this,
            [this] { do_find(true); });
}

void Main::build_search_dialogs() {
    // Made once and only hidden later, so that they keep their histories and options.
    if (!find_dialog_) {
        find_dialog_ = new Find_dialog(*this);
        replace_dialog_ = new Replace_dialog(*this);
    }
}

Find_dialog* Main::find_dialog() {
    build_search_dialogs();
    return find_dialog_;
}

Replace_dialog* Main::replace_dialog() {
    build_search_dialogs();
    return replace_dialog_;
}

void Main::do_find(bool replace) {
    build_search_dialogs();
    if (!replace) {
        find_dialog_->hello = true;
        find_dialog_->find_do();
        return;
    }
    // Everything the dialog does until it is opened again is one step back.
    undo_push();
    replace_dialog_->hello = true;
    replace_dialog_->find_do();
}
