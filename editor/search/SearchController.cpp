#include "SearchController.h"

#include "search/Find_dialog.h"
#include "search/Replace_dialog.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QWidget>

SearchController::SearchController(Host& host, QObject* parent) : QObject(parent), host_(host) {
    connect(host_.menu_item(MenuItem::Find), &QAction::triggered, this, [this] { do_find(false); });
    connect(host_.menu_item(MenuItem::Replace), &QAction::triggered, this,
            [this] { do_find(true); });
    // The dialogs wait for the main window's first frame, so that they do not delay it.
    host_.window()->installEventFilter(this);
}

bool SearchController::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Paint && find_dialog_.isNull()) {
        // The window is on the screen: what it does not show yet is made after this frame.
        QTimer::singleShot(0, this, [this] { build_search_dialogs(); });
    }
    return QObject::eventFilter(watched, e);
}

void SearchController::build_search_dialogs() {
    // Made once and only hidden later, so that they keep their histories and options.
    if (!find_dialog_) {
        find_dialog_ = new Find_dialog(host_, *this);
        replace_dialog_ = new Replace_dialog(host_);
    }
}

Find_dialog* SearchController::find_dialog() {
    build_search_dialogs();
    return find_dialog_;
}

Replace_dialog* SearchController::replace_dialog() {
    build_search_dialogs();
    return replace_dialog_;
}

void SearchController::do_find(bool replace) {
    build_search_dialogs();
    if (!replace) {
        find_dialog_->hello = true;
        find_dialog_->find_do();
        return;
    }
    // Everything the dialog does until it is opened again is one step back.
    host_.undo_push();
    replace_dialog_->hello = true;
    replace_dialog_->find_do();
}
