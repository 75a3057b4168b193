/*
 * Runs page checks on worker threads and keeps the Problems list in step with one document. A
 * check starts at once from check_page(), or from the pause_ timer after typing or a change of
 * document. start_check() takes the text together with its text_state(), and finished() stores the
 * result in results_ only if that state still holds. shown_ decides whose results reach the list.
 * A document must have gone through watch() before typing in it can restart the timer.
 */
#include "checks/ChecksController.h"

#include "checks/CheckProcess.h"
#include "checks/ProblemsDock.h"
#include "documents/Child.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QFutureWatcher>
#include <QTextBlock>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

const QString kCheckAsYouTypeKey = QStringLiteral("CheckAsYouType");
const QString kIgnoredKindsKey = QStringLiteral("IgnoredProblemKinds");

} // namespace

ChecksController::ChecksController(Host& host, QObject* parent)
    : QObject(parent), host_(host), dock_(new ProblemsDock(host.window())) {
    dock_->hide();
    host_.addBottomDock(dock_);
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] {
        // During the pause the document may have closed or stopped being the current one, or the
        // list may have been hidden; then no check is run.
        if (shown_ && shown_ == host_.current_child() && dock_->isVisible()) {
            start_check(shown_);
        }
    });
    connect(dock_, &ProblemsDock::goTo, this, &ChecksController::go_to);
    connect(dock_, &ProblemsDock::ignoreKind, this, &ChecksController::ignore_kind);
    connect(dock_, &ProblemsDock::openReport, this, &ChecksController::open_site_report);
    connect(host_.menu_item(MenuItem::CheckSite), &QAction::triggered, this,
            &ChecksController::check_site);
    connect(host_.menu_item(MenuItem::CheckPage), &QAction::triggered, this,
            &ChecksController::check_page);
    QAction* asYouType = host_.menu_item(MenuItem::CheckAsYouType);
    asYouType->setCheckable(true);
    connect(asYouType, &QAction::triggered, this, &ChecksController::set_check_as_you_type);
    connect(host_.menu_item(MenuItem::ShowIgnoredProblems), &QAction::triggered, this,
            &ChecksController::show_ignored_kinds);
}

void ChecksController::read_settings(const SettingsStore& s) {
    set_check_as_you_type(s.readBool(kCheckAsYouTypeKey, true));
    const QStringList kinds = s.readText(kIgnoredKindsKey, {}).split(u' ', Qt::SkipEmptyParts);
    ignored_ = QSet<QString>(kinds.begin(), kinds.end());
    dock_->setHiddenKinds(ignored_);
}

void ChecksController::write_settings(SettingsStore& s) const {
    s.writeBool(kCheckAsYouTypeKey, as_you_type_);
    QStringList kinds(ignored_.begin(), ignored_.end());
    // A QSet has no fixed order; sorted, the same kinds give the same text at each save. A blank
    // separates them, so a kind that held one would come back as two.
    kinds.sort();
    s.writeText(kIgnoredKindsKey, kinds.join(u' '));
}

void ChecksController::set_check_as_you_type(bool on) {
    as_you_type_ = on;
    // setChecked() does not emit triggered, so this does not come back into the method.
    host_.menu_item(MenuItem::CheckAsYouType)->setChecked(on);
    if (!on) {
        pause_.stop();
    }
}

void ChecksController::check_page() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    if (!site_report_.isEmpty()) {
        // The site's findings give way to the page's, the last ones known until this check's.
        site_report_.clear();
        dock_->setReportOffered(false);
        dock_->setProblems(last_problems(doc));
    }
    dock_->show();
    dock_->raise();
    watch(doc);
    shown_ = doc;
    start_check(doc);
}

void ChecksController::show_problems(const Problems& problems) {
    // With shown_ null, a page check still on a worker can store its result but not replace these
    // findings, and the timer's handler does nothing.
    shown_ = nullptr;
    dock_->setProblems(problems);
    dock_->show();
    dock_->raise();
}

void ChecksController::current_document_changed() {
    Child* doc = host_.current_child();
    // A site's findings stay while their rows open the site's pages.
    if (!doc || doc == shown_ || !dock_->isVisible() || !site_report_.isEmpty()) {
        return;
    }
    watch(doc);
    shown_ = doc;
    dock_->setProblems(last_problems(doc));
    const auto it = results_.constFind(doc);
    // After the pause, as after typing: a document being opened is still being given its text.
    if (as_you_type_ && (it == results_.cend() || it->state != doc->text_state())) {
        pause_.start();
    }
}

Problems ChecksController::last_problems(const Child* doc) const {
    const auto it = results_.constFind(doc);
    return it == results_.cend() ? Problems() : it->problems;
}

void ChecksController::watch(Child* doc) {
    if (watched_.contains(doc)) {
        return;
    }
    watched_.insert(doc);
    connect(doc->RTB1, &QPlainTextEdit::textChanged, this, [this, doc] { text_changed(doc); });
    // The pointer serves only as a key here and is not followed. Removing it keeps a later
    // document at the same address from passing for a watched one or being given this one's
    // results.
    connect(doc, &QObject::destroyed, this, [this, doc] {
        watched_.remove(doc);
        results_.remove(doc);
    });
}

void ChecksController::text_changed(Child* doc) {
    if (as_you_type_ && doc == shown_) {
        pause_.start();
    }
}

void ChecksController::start_check(Child* doc) {
    // The text is taken here, on the editor's thread; the worker has only its copy.
    const QString text = doc->RTB1->text();
    const quint64 state = doc->text_state();
    auto* watcher = new QFutureWatcher<Problems>(this);
    QPointer<Child> target(doc);
    // Checks may overlap, each with its own watcher and the state it began with. Connecting before
    // setFuture() makes sure that the finish is not missed, and the QPointer turns null if the
    // document closes meanwhile.
    connect(watcher, &QFutureWatcher<Problems>::finished, this, [this, watcher, target, state] {
        --running_;
        finished(target, state, watcher->result());
        watcher->deleteLater();
    });
    ++running_;
    watcher->setFuture(QtConcurrent::run([text] { return CheckProcess::check(text); }));
}

void ChecksController::finished(QPointer<Child> doc, quint64 state, const Problems& problems) {
    // A result of a text the document no longer holds is no result of it.
    if (!doc || doc->text_state() != state) {
        emit checked(false);
        return;
    }
    // Kept even when another document is shown, so that last_problems() can fill the list on the
    // return to this one.
    results_[doc] = {state, problems};
    if (doc == shown_) {
        dock_->setProblems(problems);
    }
    emit checked(true);
}

void ChecksController::go_to(const Problem& problem) {
    if (!problem.file.isEmpty()) {
        host_.do_open(problem.file);
    }
    Child* doc = host_.current_child();
    // A finding without a file belongs to the document the list was made for; with another one
    // current, its line and column would point into the wrong text.
    if (!doc || (problem.file.isEmpty() && doc != shown_)) {
        return;
    }
    RichTextBox* rtb = doc->RTB1;
    const QTextBlock block = rtb->document()->findBlockByNumber(std::max(problem.line, 1) - 1);
    if (block.isValid()) {
        // Line and column count from 1, and a block's length includes its line end. For "abc" the
        // length is 4, so column 9 is cut to 4 and the caret lands at offset 3, after the "c";
        // column 0 gives the line's start.
        const int column = std::clamp(problem.column, 1, block.length()) - 1;
        rtb->setSelStart(block.position() + column);
        rtb->ensureCursorVisible();
    }
    rtb->setFocus();
}

void ChecksController::ignore_kind(const QString& kind) {
    ignored_.insert(kind);
    dock_->setHiddenKinds(ignored_);
}

void ChecksController::show_ignored_kinds() {
    ignored_.clear();
    dock_->setHiddenKinds(ignored_);
}
