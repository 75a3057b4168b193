/*
 * Shows findings as rows of a tree widget and turns what the user does with a row into signals.
 * Both setters store what they are given and rebuild the rows from the full list, so a kind that
 * is no longer hidden comes back without a new check. Row numbers double as indexes into shown_,
 * which is why the two are always filled together and the list must not be sorted on its own.
 */
#include "checks/ProblemsDock.h"

#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

namespace {

// The order must match the header labels and the texts that fill() gives each row.
enum ProblemsColumn { kFile, kLine, kColumn, kSeverity, kMessage };

QString problemsDockSeverity(Problem::Severity s) {
    switch (s) {
    case Problem::Severity::Error:
        return QStringLiteral("Error");
    case Problem::Severity::Warning:
        return QStringLiteral("Warning");
    case Problem::Severity::Info:
        break;
    }
    return QStringLiteral("Info");
}

} // namespace

ProblemsDock::ProblemsDock(QWidget* parent)
    : QDockWidget(QStringLiteral("Problems"), parent), list_(new QTreeWidget(this)) {
    // QMainWindow saves and restores a dock's place by its object name, so this one has to stay
    // the same.
    setObjectName(QStringLiteral("ProblemsDock"));
    // Below the documents only, and closed by its close box.
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable);
    list_->setObjectName(QStringLiteral("ProblemsList"));
    list_->setRootIsDecorated(false);
    // Lets the view measure one row for all; it holds because fill() puts each message on a single
    // line.
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Line"),
                            QStringLiteral("Column"), QStringLiteral("Severity"),
                            QStringLiteral("Message")});
    list_->header()->setStretchLastSection(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    setWidget(list_);
    // Enter and a double click both activate a row.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = list_->indexOfTopLevelItem(item);
        if (row >= 0 && row < shown_.size()) {
            emit goTo(shown_[row]);
        }
    });
    connect(list_, &QWidget::customContextMenuRequested, this, &ProblemsDock::showMenu);
}

void ProblemsDock::setProblems(const Problems& problems) {
    all_ = problems;
    fill();
}

void ProblemsDock::setHiddenKinds(const QSet<QString>& kinds) {
    hidden_ = kinds;
    fill();
}

void ProblemsDock::fill() {
    shown_.clear();
    list_->clear();
    bool files = false;
    QList<QTreeWidgetItem*> items;
    for (const Problem& p : std::as_const(all_)) {
        if (hidden_.contains(p.kind)) {
            continue;
        }
        shown_ << p;
        files = files || !p.file.isEmpty();
        // A line or column of 0 means no place, and its cell is left empty.
        auto* item = new QTreeWidgetItem(
            {QDir::toNativeSeparators(p.file), p.line > 0 ? QString::number(p.line) : QString(),
             p.column > 0 ? QString::number(p.column) : QString(), problemsDockSeverity(p.severity),
             p.message.simplified()});
        // The kind has no column of its own, so the message's tooltip shows it.
        item->setToolTip(kMessage, p.kind);
        items << item;
    }
    list_->addTopLevelItems(items);
    // The file column is for a site's findings; a page's findings are all in the page.
    list_->setColumnHidden(kFile, !files);
    setWindowTitle(shown_.isEmpty() ? QStringLiteral("Problems: none")
                                    : QStringLiteral("Problems: %1").arg(shown_.size()));
    // With a current row, Enter works as soon as the list has the focus.
    if (!items.isEmpty()) {
        list_->setCurrentItem(items.front());
    }
}

void ProblemsDock::showMenu(const QPoint& at) {
    // The position is in the viewport's coordinates, which itemAt() expects and from which the
    // menu's place on the screen is worked out below.
    QTreeWidgetItem* item = list_->itemAt(at);
    const int row = item ? list_->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= shown_.size()) {
        return;
    }
    // A copy, because the answer to ignoreKind may refill the list and clear shown_ while the menu
    // is still running.
    const QString kind = shown_[row].kind;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ProblemsMenu"));
    QAction* ignore = menu.addAction(QStringLiteral("&Ignore This Kind"));
    ignore->setObjectName(QStringLiteral("IgnoreKind"));
    connect(ignore, &QAction::triggered, this, [this, kind] { emit ignoreKind(kind); });
    if (reportOffered_) {
        QAction* report = menu.addAction(QStringLiteral("&Open as Document"));
        report->setObjectName(QStringLiteral("OpenReport"));
        connect(report, &QAction::triggered, this, &ProblemsDock::openReport);
    }
    menu.exec(list_->viewport()->mapToGlobal(at));
}
