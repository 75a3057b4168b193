/*
 * Checks that a save cut off while writing over a file can be made good from the copy of the new
 * text in the rescue folder. The page is torn in two ways: killedSave() runs the save in another
 * process that is killed, and StoppedWriter makes the write fail within this one. The next start()
 * then offers the copy back, drops it or leaves it alone, depending on the answers, on whether the
 * page was written whole and on whether the copy is locked or cut short. Answers must be queued
 * before start(), which asks while it runs.
 */
#include "FileConditions.h"
#include "MainFixture.h"
#include "services/files/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstring>
#include <sys/file.h>
#include <vector>

namespace {

// A file written over where it is goes in pieces of this size.
constexpr qint64 kPiece = qint64(1) << 20;

// Three pieces of a page, and a longer new text for it.
const QByteArray kOld = QByteArray("<p>old</p>\n").repeated(3 * kPiece / 11);
// kOld is 285975 lines of 11 bytes, 3145725 in all, just under three pieces. kNew is 197608 lines
// of 16 bytes, 3161728 in all, so it runs 16000 bytes into a fourth piece.
const QByteArray kNew = QByteArray("<p>new text</p>\n").repeated(3 * kPiece / 16 + 1000);

class InterruptedSave : public MainFixture {
protected:
    QString rescueFolder() { return dir.path() + "/xdg-state/Tagsmith/rescue"; }
    // A folder that does not exist yet gives an empty list. The default pattern also counts files
    // with other endings, such as a leftover .part.
    QStringList rescues(const QString& pattern = "*") {
        return QDir(rescueFolder()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    // Saves kNew over the page in another process, which is killed once the write has passed
    // killAfter bytes; whether it was.
    bool killedSave(const QString& page, qint64 killAfter) {
        const QString source = file("new.bin", kNew);
        QProcess save;
        save.start(TAGSMITH_TORN_SAVE, {page, source, QString::number(killAfter)});
        EXPECT_TRUE(save.waitForFinished(60000));
        // QProcess reports a process ended by a signal as CrashExit, so a save that finished
        // before the kill gives false.
        return save.exitStatus() == QProcess::CrashExit;
    }
    // Closes the program as a user does and starts it again.
    Main& restart() {
        for (Child* doc : main->documents()) {
            doc->datachanged = false;
        }
        main->close();
        // Destroys the old program before the new one starts. A Main& taken earlier is dead from
        // here on; use the one returned.
        main.reset();
        return start();
    }
    QString restoreQuestion(const QString& page) {
        // canonicalFilePath() is empty for a missing file, so the page has to exist when this is
        // called.
        return "An interrupted save of " + QFileInfo(page).canonicalFilePath() +
               " was found. Restore it?";
    }
};

struct KilledCase {
    const char* name;
    bool whole; // killed after the last piece, before the copy was taken away
    // In the order the questions come. Their number is also the number of questions expected, so
    // an empty list stands for a silent start.
    std::vector<Ui::Answer> answers;
    // Whether the page holds kNew after the start; if not, it must be just as the kill left it.
    bool restored;
    bool kept;
};

class KilledSave : public InterruptedSave, public testing::WithParamInterface<KilledCase> {};

TEST_P(KilledSave, TheNextStartOffersTheNewTextBack) {
    const KilledCase& row = GetParam();
    const LockedFolder site(dir.path(), kOld);
    ASSERT_TRUE(killedSave(site.page, row.whole ? kNew.size() : kPiece));
    const QByteArray torn = contents(site.page);
    if (!row.whole) {
        // Proves the page is torn, with its first piece new and the whole not, so that a restored
        // page cannot be one that was never damaged.
        ASSERT_EQ(torn.left(kPiece), kNew.left(kPiece));
        ASSERT_NE(torn, kNew);
    }
    ASSERT_EQ(rescues("*.rescue").size(), 1);
    for (const Ui::Answer a : row.answers) {
        ui.answer(a);
    }
    start();
    ASSERT_EQ(ui.asked.size(), row.answers.size());
    if (!row.answers.empty()) {
        EXPECT_EQ(ui.asked[0].text, restoreQuestion(site.page));
        EXPECT_EQ(ui.asked[0].title, "Interrupted Save");
        EXPECT_EQ(ui.asked[0].buttons, Ui::Buttons::YesNo);
    }
    if (row.answers.size() > 1) {
        EXPECT_EQ(ui.asked[1].text, "The interrupted save of " +
                                        QFileInfo(site.page).canonicalFilePath() +
                                        " is kept and offered again at the next start. "
                                        "Discard it instead?");
    }
    EXPECT_EQ(contents(site.page), row.restored ? kNew : torn);
    EXPECT_EQ(rescues().size(), row.kept ? 1 : 0);
    EXPECT_EQ(ui.unexpected, 0);
    if (row.kept) {
        // ui.asked keeps growing over the restart: two questions from the first start and one from
        // the second make three. This time Yes restores the page and takes the copy away.
        ui.answer(Ui::Answer::Yes);
        restart();
        ASSERT_EQ(ui.asked.size(), row.answers.size() + 1);
        EXPECT_EQ(ui.asked.back().text, restoreQuestion(site.page));
        EXPECT_EQ(contents(site.page), kNew);
        EXPECT_EQ(rescues(), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KilledSave,
    testing::Values(
        KilledCase{"YesRestoresIt", false, {Ui::Answer::Yes}, true, false},
        KilledCase{
            "NoKeepsItForTheNextStart", false, {Ui::Answer::No, Ui::Answer::No}, false, true},
        KilledCase{"NoAndDiscardDropsIt", false, {Ui::Answer::No, Ui::Answer::Yes}, false, false},
        KilledCase{"WrittenWholeIsDroppedWithoutAQuestion", true, {}, true, false}),
    [](const testing::TestParamInfo<KilledCase>& row) { return std::string(row.param.name); });

TEST_F(InterruptedSave, ACopyHeldByARunningSaveIsLeftAloneAndACutOneIsNeverOffered) {
    const LockedFolder site(dir.path(), kOld);
    ASSERT_TRUE(killedSave(site.page, kPiece));
    const QStringList copies = rescues("*.rescue");
    ASSERT_EQ(copies.size(), 1);
    const QString copy = rescueFolder() + "/" + copies[0];
    // A copy cut short while being made, which never came into use, and one that lost its end
    // after it was made, as only a damaged disk does.
    ASSERT_TRUE(QFile::copy(copy, rescueFolder() + "/0123.abcdef.part"));
    const QString cut = rescueFolder() + "/cut.rescue";
    ASSERT_TRUE(QFile::copy(copy, cut));
    ASSERT_TRUE(QFile::resize(cut, QFileInfo(cut).size() - 1));
    {
        // Another instance still writing the file holds its copy.
        QFile held(copy);
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        // A flock lock belongs to the open file and not to the process, so it stands in the way of
        // another handle even in this same process. LOCK_NB makes a lock already taken fail here
        // instead of hanging the test.
        ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        start();
        EXPECT_TRUE(ui.asked.isEmpty()) << ui.asked.value(0).text.toStdString();
        // The .part file is gone after the start, while the held copy and the cut one stay. The
        // list is sorted to match rescues(), as the copy's name is not known beforehand.
        QStringList left{copies[0], "cut.rescue"};
        left.sort();
        EXPECT_EQ(rescues(), left);
    }
    // held is closed by now and its lock gone with it, so the copy can be offered. The single
    // question below shows that cut.rescue is passed over.
    ui.answer(Ui::Answer::Yes);
    restart();
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, restoreQuestion(site.page));
    EXPECT_EQ(contents(site.page), kNew);
    EXPECT_EQ(rescues(), QStringList{"cut.rescue"});
}

// Takes the stop out of the writer however the test ends.
struct StoppedWriter {
    explicit StoppedWriter(int error) {
        // The byte count is ignored, so the very first call already reports the error.
        FileBytes::inPlaceWritten = [error](qint64) { return error; };
    }
    ~StoppedWriter() { FileBytes::inPlaceWritten = nullptr; }
    // The hook is shared, and a copy going out of scope would clear it while the first object
    // still needs it.
    StoppedWriter(const StoppedWriter&) = delete;
    StoppedWriter& operator=(const StoppedWriter&) = delete;
};

TEST_F(InterruptedSave, AWriteThatFailsMidwayKeepsTheCopyUntilASaveIsWhole) {
    const LockedFolder site(dir.path(), kOld);
    Main& m = start();
    m.do_open(site.page);
    type("x");
    int saved = 0;
    {
        // Lives for this block only, so the hook is off again before the second save, which has to
        // succeed.
        const StoppedWriter failing(EIO);
        const AsOrdinaryUser user;
        saved = m.do_save();
    }
    EXPECT_EQ(saved, 0);
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, "Unable to save " + site.page + ":\n" + std::strerror(EIO) +
                                    "\nThe file may be left half written. The new text is kept "
                                    "in " +
                                    rescueFolder() + " and offered back at the next start.");
    EXPECT_TRUE(doc().datachanged);
    EXPECT_EQ(rescues("*.rescue").size(), 1);
    {
        const AsOrdinaryUser user;
        saved = m.do_save();
    }
    EXPECT_NE(saved, 0);
    EXPECT_EQ(contents(site.page), "x" + kOld);
    EXPECT_EQ(rescues(), QStringList());
    restart();
    // Still only the message of the failed save: the whole save took the copy away, so the restart
    // has nothing to offer.
    EXPECT_EQ(ui.asked.size(), 1);
}

} // namespace
