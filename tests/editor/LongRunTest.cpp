/*
 * A run is started through a RunScope, which takes a hold on the text control, has the runner call
 * a job slice by slice, and puts the control back when the scope ends. The jobs count their steps
 * in the fixture and move its clock by hand, so when the progress window is due does not hang on
 * real time. Whatever is to disturb a run is queued as a zero timer beforehand and fires when the
 * runner turns the event loop between slices. Checks of the restored state therefore stand outside
 * the block that holds the scope.
 */
#include "longrun/LongRun.h"

#include "longrun/PBForm.h"
#include "longrun/RunScope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

// The runner of long work driven directly, on a document of its own: a window holding a text
// control and the flag that silences its change handling, and a clock the test moves.
namespace {

class LongRunTest : public testing::Test {
public:
    LongRunTest() {
        auto* layout = new QVBoxLayout(owner);
        layout->addWidget(text);
        text->setPlainText(QStringLiteral("some text"));
        main.show();
        owner->show();
    }

    TextHold hold() {
        // The hold is given the address of the flag, so the runner's silencing shows in the
        // fixture at once. The last member counts in `edits` how often a change to the text is
        // reported: the tests expect one call for an insertion during a run and none for the
        // hiding and restoring.
        return {owner, text, &silenced, true, true, [this] { ++edits; }};
    }

    // A job of `steps` steps, one a slice, each moving the clock on by msPerSlice; `each` runs
    // at the start of every slice with its number, counted from 0.
    LongRun::Job job(int steps, qint64 msPerSlice = 1, std::function<void(int)> each = {}) {
        // The arguments are captured by value, because the job outlives this call; the counters
        // are reached through `this`. `done` is not set back to 0, so a second job in one test
        // would start from the steps of the first.
        return {[=, this](const QDeadlineTimer& deadline) {
                    deadlines.push_back(deadline.remainingTime());
                    if (each) {
                        each(done);
                    }
                    // The count and the clock move only after `each` has run. With 100 ms a slice,
                    // slice 0 sees the clock at 0 and slice 3 sees it at 300.
                    ++done;
                    now += msPerSlice;
                    return done >= steps;
                },
                [this] { return static_cast<qsizetype>(done); }, [this] { return stopAsked; }};
    }

    bool progressLoaded() const {
        // The null name matches a child of whatever name, so this asks only whether a PBForm
        // exists under the main window, shown or not.
        return main.findChild<PBForm*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
    }

    // The state of the control and the runner after a run, as it was before it.
    void expectPutBack() {
        // The control is a child of `owner`, so with the window gone `text` would dangle. The
        // assertion leaves this helper before the pointer is used.
        ASSERT_FALSE(owner.isNull());
        EXPECT_FALSE(text->isHidden());
        EXPECT_FALSE(text->isReadOnly());
        EXPECT_FALSE(silenced);
        EXPECT_FALSE(runner.running());
        EXPECT_FALSE(progressLoaded());
    }

    QWidget main;
    // The pointer turns null by itself when the window is deleted, which is how the tests see that
    // the document has gone.
    QPointer<QWidget> owner = new QWidget;
    QPlainTextEdit* text = new QPlainTextEdit(owner);
    bool silenced = false;
    bool stopAsked = false;
    int edits = 0;
    int done = 0;
    std::vector<qint64> deadlines;
    qint64 now = 0;
    // Declared after `main` and `now`, which it is given, so that both exist before it and are
    // destroyed after it.
    LongRun runner{&main, [this] { return now; }};
    const LongRun::Shown atOnce{0, 100, QStringLiteral("Working"), 0};
};

TEST_F(LongRunTest, HoldsTheControlWhileItRunsAndPutsItBackWhenItFinishes) {
    LongRun::Outcome outcome;
    {
        RunScope scope(runner, hold());
        ASSERT_FALSE(scope.refused());
        EXPECT_TRUE(runner.running());
        outcome = scope.run(job(3, 1,
                                [this](int) {
                                    EXPECT_TRUE(text->isHidden());
                                    EXPECT_TRUE(text->isReadOnly());
                                    EXPECT_TRUE(silenced);
                                    EXPECT_TRUE(runner.progress().visible());
                                }),
                            atOnce);
        // Read inside the block, since the progress window is unloaded with the scope. The job
        // reports `done` as its position, so three steps on a range of 0 to 100 leave the bar at
        // 3.
        EXPECT_EQ(runner.progress().pbform()->Value(), 3);
    }
    EXPECT_EQ(outcome, LongRun::Outcome::Finished);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(edits, 0);
    expectPutBack();
}

TEST_F(LongRunTest, TheFirstSliceEndsAtOnceAndTheOthersAfterAFrame) {
    RunScope scope(runner, hold());
    scope.run(job(3), atOnce);
    ASSERT_EQ(deadlines.size(), 3U);
    // A remaining time of 0 means the deadline had already passed when the job was called: it does
    // one step and gives control back.
    EXPECT_EQ(deadlines[0], 0);
    for (const qint64 left : {deadlines[1], deadlines[2]}) {
        // remainingTime() gives 0 for a passed deadline and -1 for one that never comes, so a
        // value above 0 rules out both.
        EXPECT_GT(left, 0);
        EXPECT_LE(left, LongRun::kFrameMs);
    }
}

TEST_F(LongRunTest, AJobThatNeedNotAnswerAtOnceTakesAFrameForItsFirstSliceToo) {
    RunScope scope(runner, hold());
    LongRun::Job framed = job(2);
    // Left as it is, this field gives the expired first deadline that the test above sees.
    // Clearing it is the only change to the job.
    framed.answerAfterFirstStep = false;
    scope.run(framed, atOnce);
    ASSERT_EQ(deadlines.size(), 2U);
    EXPECT_GT(deadlines[0], 0);
}

// What happens at the first turn of the event loop, and how the run ends for it.
struct RunStopCase {
    const char* name;
    std::function<void(LongRunTest&)> happen;
    LongRun::Outcome outcome;
    // How often the hold's change callback must have run by the end.
    int edits;
};

class RunStopping : public LongRunTest, public testing::WithParamInterface<RunStopCase> {};

TEST_P(RunStopping, EndsTheRunAndPutsTheControlBack) {
    const RunStopCase& c = GetParam();
    // Queued before the run, so it cannot fire until the runner turns the event loop. The captured
    // references stay valid because the run ends inside this function.
    QTimer::singleShot(0, &main, [&] { c.happen(*this); });
    LongRun::Outcome outcome;
    {
        RunScope scope(runner, hold());
        outcome = scope.run(job(1000), atOnce);
    }
    EXPECT_EQ(outcome, c.outcome);
    // Fewer than 1000 steps shows that the run was broken off and did not merely finish with
    // another outcome.
    EXPECT_LT(done, 1000);
    EXPECT_EQ(edits, c.edits);
    // Here the control was deleted with its window, so only the runner and the progress window can
    // still be looked at.
    if (c.outcome == LongRun::Outcome::Closed) {
        EXPECT_TRUE(owner.isNull());
        EXPECT_FALSE(runner.running());
        EXPECT_FALSE(progressLoaded());
    } else {
        expectPutBack();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunStopping,
    testing::Values(
        RunStopCase{"ByCancel",
                    [](LongRunTest& f) { f.runner.progress().pbform()->Cancel->click(); },
                    LongRun::Outcome::Cancelled, 0},
        RunStopCase{"ByTheCloseBox",
                    [](LongRunTest& f) {
                        // sendEvent delivers the event before it returns, so the form handles the
                        // closing within this timer call, and the run must end as it does for the
                        // Cancel button.
                        QCloseEvent close;
                        QApplication::sendEvent(f.runner.progress().pbform(), &close);
                    },
                    LongRun::Outcome::Cancelled, 0},
        RunStopCase{"ByTheJobsOwnRequest", [](LongRunTest& f) { f.stopAsked = true; },
                    LongRun::Outcome::Cancelled, 0},
        RunStopCase{"ByAnEdit",
                    [](LongRunTest& f) { f.text->textCursor().insertText(QStringLiteral("!")); },
                    LongRun::Outcome::Changed, 1},
        // The window goes, and its control with it.
        RunStopCase{"ByTheDocumentGoingAway", [](LongRunTest& f) { delete f.owner; },
                    LongRun::Outcome::Closed, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// The conversions work from the formatting as they read it, too.
TEST_F(LongRunTest, AChangeOfFormattingEndsTheRunLikeAnEdit) {
    QTimer::singleShot(0, &main, [this] {
        QTextCursor all(text->document());
        all.select(QTextCursor::Document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // No character changes here, so a runner that only compared the text would miss it.
        all.mergeCharFormat(bold);
    });
    RunScope scope(runner, hold());
    EXPECT_EQ(scope.run(job(5), atOnce), LongRun::Outcome::Changed);
}

TEST_F(LongRunTest, ASecondRunWhileOneGoesOnIsRefusedAndTouchesNothing) {
    bool tried = false;
    QTimer::singleShot(0, &main, [&] {
        bool otherSilenced = false;
        QPlainTextEdit other;
        {
            // `other` is declared before the scope and so outlives it. The inner block ends the
            // refused scope before the last checks, which show that its destructor does not
            // release the hold of the first run.
            RunScope second(runner, {&other, &other, &otherSilenced, true, true, {}});
            EXPECT_TRUE(second.refused());
            int sliced = 0;
            // Were this job called even once, `sliced` would be 1 and the job would report itself
            // finished; the count of 0 proves that it never got a slice.
            const LongRun::Job noJob{[&sliced](const QDeadlineTimer&) { return ++sliced > 0; },
                                     [] { return qsizetype(0); },
                                     {}};
            EXPECT_EQ(second.run(noJob, atOnce), LongRun::Outcome::Refused);
            EXPECT_EQ(sliced, 0);
            EXPECT_FALSE(other.isReadOnly());
            EXPECT_FALSE(otherSilenced);
        }
        // The first run keeps its window and its hold.
        EXPECT_TRUE(runner.running());
        EXPECT_TRUE(runner.progress().visible());
        EXPECT_TRUE(text->isHidden());
        EXPECT_TRUE(silenced);
        tried = true;
    });
    LongRun::Outcome outcome;
    {
        RunScope scope(runner, hold());
        outcome = scope.run(job(3), atOnce);
    }
    // Without this the test would pass even if the timer had never fired and nothing had been
    // refused.
    EXPECT_TRUE(tried);
    EXPECT_EQ(outcome, LongRun::Outcome::Finished);
    expectPutBack();
}

TEST_F(LongRunTest, PutsBackTheStateItFoundNotAFixedOne) {
    text->setReadOnly(true);
    // Both start in the state a run would set, so a runner that simply cleared them at the end
    // would fail here.
    silenced = true;
    {
        RunScope scope(runner, hold());
        scope.run(job(2), atOnce);
    }
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(silenced);
    EXPECT_FALSE(text->isHidden());
}

TEST_F(LongRunTest, RestoringEarlyPutsTheControlBackAndKeepsTheWindow) {
    RunScope scope(runner, hold());
    scope.run(job(2), atOnce);
    // restore() gives back the control alone. The progress window and the running state last until
    // the scope ends, so work on the result can follow with the window still up.
    scope.restore();
    EXPECT_FALSE(text->isHidden());
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_FALSE(silenced);
    EXPECT_TRUE(runner.progress().visible());
    EXPECT_TRUE(runner.running());
}

TEST_F(LongRunTest, AJobThatThrowsStillPutsEverythingBack) {
    {
        RunScope scope(runner, hold());
        // The throw comes on the second step, after the runner has already been back in control
        // once. The stop question is left empty, and the run must still get as far as that step.
        const LongRun::Job throwing{[this](const QDeadlineTimer&) -> bool {
                                        if (++done == 2) {
                                            throw std::runtime_error("failed");
                                        }
                                        return false;
                                    },
                                    [] { return qsizetype(0); },
                                    {}};
        // The exception has to come out of run() unchanged; the end of the scope then does the
        // putting back.
        EXPECT_THROW(scope.run(throwing, atOnce), std::runtime_error);
    }
    expectPutBack();
}

// When the progress window comes up: at once, or only once the run has gone on so long.
struct ShowCase {
    const char* name;
    qint64 afterMs;
    qint64 msPerSlice;
    int slices;
    // The bar's range runs from 0 to this.
    qsizetype to;
    // The first slice that finds the window on screen; -1 for none.
    int firstShown;
};

class RunShowing : public LongRunTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(RunShowing, TheWindowComesUpWhenTheRunHasGoneOnLongEnough) {
    const ShowCase& c = GetParam();
    std::vector<bool> shown;
    bool madeEarly = false;
    {
        RunScope scope(runner, hold());
        const LongRun::Shown when{0, c.to, QStringLiteral("Working"), c.afterMs};
        scope.run(job(c.slices, c.msPerSlice,
                      [&](int) {
                          shown.push_back(runner.progress().visible());
                          // Remembers whether a form existed in a slice that did not see it on
                          // screen.
                          madeEarly = madeEarly || (!shown.back() && progressLoaded());
                      }),
                  when);
    }
    // One entry for each slice proves that the job ran to its end and keeps the indexing below in
    // range.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.slices));
    for (int i = 0; i < c.slices; ++i) {
        // With firstShown 3 and five slices, the first three must be false and the last two true;
        // with -1 all must be false.
        EXPECT_EQ(shown[i], c.firstShown >= 0 && i >= c.firstShown) << "slice " << i;
    }
    // A window that is still to wait is not even made.
    if (c.afterMs > 0) {
        EXPECT_FALSE(madeEarly);
    }
    EXPECT_FALSE(progressLoaded());
}

// At 100 ms a slice the fourth slice starts with the clock at 300 and finds the window; at 50 ms
// the last of five starts at 200 and does not.
INSTANTIATE_TEST_SUITE_P(
    Table, RunShowing,
    testing::Values(ShowCase{"AtOnce", 0, 100, 3, 3, 0},
                    ShowCase{"After300Ms", LongRun::kShowAfterMs, 100, 5, 5, 3},
                    ShowCase{"NotForAShortRun", LongRun::kShowAfterMs, 50, 5, 5, -1},
                    // An empty range shows nothing, however long the run.
                    ShowCase{"NotForAnEmptyRange", 0, 100, 5, 0, -1}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
