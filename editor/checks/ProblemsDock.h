#pragma once

#include "checks/Problem.h"

#include <QDockWidget>
#include <QSet>

class QTreeWidget;

// The Problems list: a dock below the documents with a row per problem (its file when it lies
// in another file, line, column, severity, message). Enter or a double click on a row asks to go
// to its place; a row's right-click menu offers to hide its kind. It shows what it is given,
// less the hidden kinds.
class ProblemsDock : public QDockWidget {
    Q_OBJECT
public:
    explicit ProblemsDock(QWidget* parent);

    // The rows, in the order given, less the problems of a hidden kind.
    void setProblems(const Problems& problems);
    void setHiddenKinds(const QSet<QString>& kinds);
    // Whether the rows' menu offers the findings as a document to read, keep or print.
    void setReportOffered(bool offered) { reportOffered_ = offered; }
    // What the list holds now, in row order.
    const Problems& shown() const { return shown_; }
    QTreeWidget* list() const { return list_; }

signals:
    void goTo(const Problem& problem);
    void ignoreKind(const QString& kind);
    void openReport();

private:
    void fill();
    void showMenu(const QPoint& at);

    QTreeWidget* list_;
    Problems all_;
    Problems shown_;
    QSet<QString> hidden_;
    bool reportOffered_ = false;
};
