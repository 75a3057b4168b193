/*
 * Claims the runner and the document in the constructor, drives the job in run(), and gives both
 * back in the destructor. run() alternates one slice with one turn of the event loop; what
 * happened in that turn reaches it as a null pointer, the changed flag or a stop request, checked
 * in that order. A refused scope leaves the other run's state alone.
 */
#include "RunScope.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextDocument>

RunScope::RunScope(LongRun& runner, TextHold hold)
    : runner_(runner), refused_(runner.running_), hold_(std::move(hold)),
      owner_(hold_.owner ? hold_.owner : hold_.text), text_(hold_.text) {
    if (refused_) {
        return;
    }
    runner_.running_ = true;
    if (!text_) {
        return;
    }
    held_ = true;
    wasHidden_ = text_->isHidden();
    wasReadOnly_ = text_->isReadOnly();
    if (hold_.silenced) {
        wasSilenced_ = *hold_.silenced;
        *hold_.silenced = true;
    }
    if (hold_.readOnly) {
        text_->setReadOnly(true);
    }
    if (hold_.hide) {
        text_->hide();
    }
}

RunScope::~RunScope() {
    if (refused_) {
        return;
    }
    restore();
    runner_.progress().unload_pbform();
    runner_.running_ = false;
}

void RunScope::restore() {
    if (!held_) {
        return;
    }
    // Cleared first, so that the destructor puts nothing back a second time after an early
    // restore().
    held_ = false;
    // A document that went away has nothing to put back.
    if (!owner_ || !text_) {
        return;
    }
    if (hold_.hide) {
        text_->setHidden(wasHidden_);
    }
    if (hold_.readOnly) {
        text_->setReadOnly(wasReadOnly_);
    }
    if (hold_.silenced) {
        *hold_.silenced = wasSilenced_;
    }
}

LongRun::Outcome RunScope::run(const LongRun::Job& job, const LongRun::Shown& shown) {
    using Outcome = LongRun::Outcome;
    if (refused_) {
        return Outcome::Refused;
    }
    // Without an owner from the start, a null pointer is no sign of closing.
    const bool watched = !owner_.isNull();
    bool changed = false;
    QMetaObject::Connection watch;
    if (text_) {
        // A change of formatting counts (it reports its range as removed and added again): the
        // conversions work from the formatting as they read it.
        watch = QObject::connect(text_->document(), &QTextDocument::contentsChange, &runner_,
                                 [&changed](int, int removed, int added) {
                                     changed = changed || removed != 0 || added != 0;
                                 });
    }
    // The handler writes to the local changed, so it must be disconnected on every return.
    const auto unwatch = qScopeGuard([&watch] { QObject::disconnect(watch); });
    ProgressWindow& bar = runner_.progress();
    const qint64 started = runner_.now();
    bool onScreen = false;
    const auto showWhenDue = [&] {
        if (!onScreen && runner_.now() - started >= shown.afterMs) {
            bar.pbar_setup(shown.from, shown.to, shown.caption);
            onScreen = true;
        }
    };
    showWhenDue();
    // A deadline of 0 has already passed, so the first slice does only what the job does before
    // checking it.
    QDeadlineTimer slice(job.answerAfterFirstStep ? 0 : LongRun::kFrameMs);
    for (;;) {
        const bool done = job.slice(slice);
        showWhenDue();
        if (onScreen) {
            bar.pbar_val(job.position());
        }
        if (done) {
            return Outcome::Finished;
        }
        QCoreApplication::processEvents();
        // Tested before changed: unloading empties the text too, and edited must not be called for
        // a document that is gone.
        if (watched && (!owner_ || (hold_.text && !text_))) {
            return Outcome::Closed;
        }
        if (changed) {
            if (hold_.edited) {
                hold_.edited();
            }
            return Outcome::Changed;
        }
        // Asked again after the events, since a click on Cancel is delivered there; onScreen keeps
        // the question from loading the window.
        if ((job.stopAsked && job.stopAsked()) || (onScreen && bar.pbar_val(job.position()))) {
            return Outcome::Cancelled;
        }
        slice = QDeadlineTimer(LongRun::kFrameMs);
    }
}
