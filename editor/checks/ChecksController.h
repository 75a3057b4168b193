#pragma once

#include "checks/Problem.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class Child;
class Host;
class ProblemsDock;
class SettingsStore;

// Check Page and the Problems list: the check of the current document on a worker thread (the
// editor never waits for it; a result whose text has changed meanwhile is dropped), Check as You
// Type, the list that follows the current document, its rows' places, and the kinds hidden for
// good.
class ChecksController : public QObject {
    Q_OBJECT
public:
    // The pause in typing after which the list is made again.
    static constexpr int kTypingPauseMs = 600;

    // Wires the Tags & Tools items the shell made and puts the list below the documents.
    ChecksController(Host& host, QObject* parent);

    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;

    // Check Page: shows the list and checks the current document.
    void check_page();
    // Check Site: the current page's folder and every folder below it, as one long run; the
    // findings fill the list, which keeps them (rather than following the current document)
    // until Check Page, and its rows' menu offers them as a report document.
    void check_site();
    void open_site_report();
    // Findings of other files (a site's): shown in the list as given, each row going to its
    // file.
    void show_problems(const Problems& problems);
    // The shell tells of each change of the current document: the list shows that document's
    // last result, checked again when its text has changed since and Check as You Type is on.
    void current_document_changed();
    // The row's place: the caret to its line and column, in its file (opened first) or in the
    // document the list was made for.
    void go_to(const Problem& problem);
    void ignore_kind(const QString& kind);
    // Show Ignored Problem Kinds: every hidden kind shows again.
    void show_ignored_kinds();
    void set_check_as_you_type(bool on);

    ProblemsDock& dock() const { return *dock_; }
    bool check_as_you_type() const { return as_you_type_; }
    // Whether a check is on the worker now.
    bool checking() const { return running_ > 0; }

signals:
    // A check's result came back: shown when its text was still the document's, else dropped.
    void checked(bool shown);

private:
    struct Result {
        quint64 state = 0;
        Problems problems;
    };
    void start_check(Child* doc);
    void finished(QPointer<Child> doc, quint64 state, const Problems& problems);
    // What the last check of doc found; none when it has not been checked.
    Problems last_problems(const Child* doc) const;
    void watch(Child* doc);
    void text_changed(Child* doc);

    Host& host_;
    ProblemsDock* dock_;
    QTimer pause_;
    QHash<const Child*, Result> results_;
    QSet<const Child*> watched_;
    QSet<QString> ignored_;
    // The document the list was made for: nullptr for a site's findings or none.
    QPointer<Child> shown_;
    bool as_you_type_ = true;
    // The last site check's report, while the list shows its findings.
    QString site_report_;
    QString site_folder_;
    int running_ = 0;
};
