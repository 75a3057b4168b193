#pragma once

#include <QObject>
#include <QPointer>

class Find_dialog;
class Host;
class Replace_dialog;

// Find and replace: the Find and Replace dialogs and the commands that open them. The two
// dialogs are made hidden once the main window has been drawn for the first time (or when first
// asked for, if that is sooner) and kept, so that their histories and options last for the run.
class SearchController : public QObject {
    Q_OBJECT
public:
    // Wires the Edit menu's Find and Replace the shell made.
    SearchController(Host& host, QObject* parent);

    // Opens the Find dialog, or with replace the Replace dialog after one undo snapshot.
    void do_find(bool replace);
    Find_dialog* find_dialog();
    Replace_dialog* replace_dialog();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build_search_dialogs();

    Host& host_;
    QPointer<Find_dialog> find_dialog_;
    QPointer<Replace_dialog> replace_dialog_;
};
