/*
 * Tests the progress window of long runs through its setup, value and unload calls. pbar_val both
 * moves the bar and returns whether the user has asked to stop, so a long run learns of Cancel
 * from the same call that reports its position. Each test ends by unloading the form, which also
 * clears that request.
 */
#include "MainFixture.h"
#include "longrun/LongRun.h"
#include "longrun/PBForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>

namespace {

using Progress = MainFixture;

TEST_F(Progress, ShowsTheRangeAndFollowsTheValueWithinIt) {
    Main& m = start();
    m.long_run().progress().pbar_setup(100, 300, "Working");
    PBForm* f = m.long_run().progress().pbform();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Working");
    EXPECT_EQ(f->Min(), 100);
    EXPECT_EQ(f->Max(), 300);
    EXPECT_FALSE(m.long_run().progress().pbar_val(200));
    EXPECT_EQ(f->Value(), 200);
    // 200 lies halfway between 100 and 300, so the bar stands at half of its own maximum, whatever
    // scale that uses.
    EXPECT_EQ(f->PBar->value(), f->PBar->maximum() / 2);
    // A position beyond the end (a document that grew) leaves the bar where it was.
    EXPECT_FALSE(m.long_run().progress().pbar_val(400));
    EXPECT_EQ(f->Value(), 200);
    f->Cancel->click();
    // The second click must not take the request back.
    f->Cancel->click();
    EXPECT_TRUE(m.long_run().progress().pbar_val(250));
    m.long_run().progress().unload_pbform();
    // The next run starts with a new window and the flag clear.
    EXPECT_FALSE(m.long_run().progress().pbar_val(0));
    m.long_run().progress().unload_pbform();
}

TEST_F(Progress, AnEmptyRangeShowsNothing) {
    Main& m = start();
    m.long_run().progress().pbar_setup(5, 5, "Working");
    // With both ends at 5 there is no width to take a share of, so the form stays hidden.
    EXPECT_FALSE(m.long_run().progress().pbar_val(5));
    EXPECT_FALSE(m.long_run().progress().pbform()->isVisible());
    m.long_run().progress().unload_pbform();
}

TEST_F(Progress, ClosingTheWindowAsksToStopLikeCancel) {
    Main& m = start();
    m.long_run().progress().pbar_setup(0, 10, "Working");
    QCloseEvent close;
    QApplication::sendEvent(m.long_run().progress().pbform(), &close);
    EXPECT_TRUE(m.long_run().progress().pbar_val(5));
    // Closing is turned into a request: the window stays until the run unloads it.
    EXPECT_TRUE(m.long_run().progress().pbform()->isVisible());
    m.long_run().progress().unload_pbform();
}

} // namespace
