/*
 * Drives the editor's "!NewImage" command with scripted answers and checks what becomes of the
 * chosen picture. Two queues feed a test: ui answers message boxes and file dialogs in the order
 * given, while answerAutoCopy clicks the real Auto Copy Mode dialog. A command may therefore draw
 * on both, and its answers must be queued before process_comm runs. The outcome is read from the
 * tag in the document, the bytes in the page's folder, the remembered mode in doc().autocopy and
 * the questions recorded so far. FailedCopy adds the cases where the copy cannot be made.
 */
#include "AutoCopyFixture.h"
#include "generators/GeneratorsController.h"
#include "shell/HelpViewer.h"
#include "tags/TagsController.h"

namespace {

using Question = ScriptedUi::Question;
using AutoCopy = AutoCopyFixture;

// Expected when the page has no file yet; it comes before the file dialog for the picture.
const QString kNotice = "It is good practice to save your file before attaching other files to "
                        "it.\nDo you want to save your file now?";
const QString kSameName =
    "This is a new file with the same name\nas one in your working directory. OK to Auto Copy?";

// The tag the command must insert. The source goes in exactly as given: a bare name for a file in
// the page's folder, the full path for one left elsewhere.
QString imageTag(const QString& src) {
    return "<IMG src=\"" + src + "\" alt=\"\">";
}

// Answering No leaves the page without a folder to copy to, so the tag holds the picture's full
// path and no Auto Copy dialog appears. The second command adds one question, the file dialog,
// bringing the count from 2 to 3.
TEST_F(AutoCopy, ANewPageGetsTheSaveNoticeOnceAndItsFoldersAreRemembered) {
    Main& m = start();
    const QString pic = component("a.gif", "GIF");
    ui.answer(Ui::Answer::No);
    ui.chooseFile(pic);
    m.tags().process_comm("!NewImage");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[0].text, kNotice);
    EXPECT_EQ(ui.asked[0].title, "File not saved");
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Question);
    EXPECT_EQ(ui.asked[0].buttons, Ui::Buttons::YesNoCancel);
    EXPECT_EQ(ui.asked[1].kind, Question::Kind::OpenFile);
    EXPECT_EQ(ui.asked[1].title, "Select New Graphic Image");
    EXPECT_EQ(
        ui.asked[1].request.filter,
        "Graphic Files|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.webp;*.svg;*.avif;*.ico|All Files|*.*");
    // No picture has been chosen yet, so the dialog starts at the root; the second command starts
    // in the folder of the first picture.
    EXPECT_EQ(ui.asked[1].request.initialDir, "/");
    EXPECT_EQ(ui.asked[1].request.fileName, "");
    EXPECT_EQ(rtb().text(), imageTag(pic));
    EXPECT_EQ(m.generators().defgrfdir, dir.path() + "/pics");

    ui.chooseFile(pic);
    m.tags().process_comm("!NewImage");
    ASSERT_EQ(ui.asked.size(), 3);
    EXPECT_EQ(ui.asked[2].kind, Question::Kind::OpenFile);
    EXPECT_EQ(ui.asked[2].request.initialDir, dir.path() + "/pics");
    EXPECT_EQ(ui.asked[2].request.fileName, "");
    EXPECT_TRUE(autoCopyShown.isEmpty());
    EXPECT_EQ(ui.unexpected, 0);
}

// The two queued files serve different dialogs: the first names the page when it is saved, the
// second is the picture. The order matters, and the Auto Copy dialog comes between them because
// the page's folder is known only after the save.
TEST_F(AutoCopy, SavingFromTheNoticeThenAlwaysCopiesEveryComponentUnderItsLowerCaseName) {
    Main& m = start();
    QDir().mkpath(dir.path() + "/web");
    const QString page = dir.path() + "/web/page.htm";
    const QString pic = component("Logo.GIF", "GIF89a");
    ui.answer(Ui::Answer::Yes);
    ui.chooseFile(page);
    answerAutoCopy("choice(0)");
    ui.chooseFile(pic);
    m.tags().process_comm("!NewImage");
    ASSERT_EQ(autoCopyShown.size(), 1);
    EXPECT_EQ(autoCopyShown[0], "It is good practice to save all the components of your\n"
                                "work together in the same folder. This allows you to\n"
                                "transfer your work to your Internet Service Provider\n"
                                "without having to change any of your entries. Do you\n"
                                "want to automatically copy your component choices to\n"
                                "your working directory (" +
                                    dir.path() + "/web)?");
    EXPECT_EQ(doc().autocopy, 1);
    // The name is lowered on the way, Logo.GIF becoming logo.gif, and the tag must use the lowered
    // name, since file names on Linux are case-sensitive.
    EXPECT_EQ(contents(dir.path() + "/web/logo.gif"), "GIF89a");
    EXPECT_EQ(rtb().text(), imageTag("logo.gif"));

    // Later choices copy without asking; the same file again is already there.
    ui.chooseFile(pic);
    // Two files are queued for the two commands below: Logo.GIF again, then b.gif.
    ui.chooseFile(component("b.gif", "B"));
    m.tags().process_comm("!NewImage");
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(autoCopyShown.size(), 1);
    EXPECT_EQ(contents(dir.path() + "/web/b.gif"), "B");
    EXPECT_EQ(ui.asked.last().kind, Question::Kind::OpenFile);
    EXPECT_EQ(ui.unexpected, 0);
}

// Builds the dialog directly instead of through a command. The object names looked up here are the
// ones answerAutoCopy clicks, so renaming a button breaks the other tests too.
TEST_F(AutoCopy, TheDialogOffersFourModesHelpAndCancel) {
    Main& m = start();
    m.help_file = TAGSMITH_HELP_FILE;
    autocopy_dialog d(m, m.generators(), "/web");
    EXPECT_EQ(d.windowTitle(), "Auto Copy Mode");
    EXPECT_TRUE(d.isModal());
    EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QStringList captions;
    // The numbers in the names do not follow the order of the captions: choice(3) is "Never" and
    // stands second here.
    for (const char* name :
         {"choice(0)", "choice(3)", "choice(1)", "choice(2)", "Help", "Cancel"}) {
        captions << d.findChild<QPushButton*>(name)->text();
    }
    EXPECT_EQ(captions, QStringList({"Always", "Never", "Yes for This File", "No for This File",
                                     "Help", "Cancel"}));
    EXPECT_TRUE(d.message->text().endsWith("your working directory (/web)?"));
    d.Help->click();
    // An ASSERT, because the next line dereferences the viewer.
    ASSERT_NE(m.help_viewer(), nullptr);
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic143");
}

// One button of the dialog and what must follow from it. The stored mode is the button's number
// plus one, so choice(0) gives 1 and choice(3) gives 4.
struct ModeCase {
    const char* name;
    const char* button;
    qint16 mode;
    bool copied;
    // Whether a second command shows the dialog again; true for the two answers that hold for one
    // file.
    bool asksAgain;
};

class AutoCopyModes : public AutoCopyFixture, public testing::WithParamInterface<ModeCase> {};

// Runs the command twice. The first run shows what the button does to the picture, the second
// whether the answer is remembered.
TEST_P(AutoCopyModes, CopyAndAskAgainAsChosen) {
    const ModeCase& c = GetParam();
    Main& m = start();
    const QString site = openPage();
    const QString pic = component("Pic.gif", "P");
    answerAutoCopy(c.button);
    ui.chooseFile(pic);
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(doc().autocopy, c.mode);
    EXPECT_EQ(QFile::exists(site + "/pic.gif"), c.copied);
    // A copied Pic.gif is named pic.gif without a folder; one that is not copied keeps its full
    // path and its capital letter.
    EXPECT_EQ(rtb().text(), imageTag(c.copied ? "pic.gif" : pic));

    // The dialog comes before the file dialog, so Cancel ends the command and no file may be
    // queued for it. When the mode is remembered, the file dialog comes straight away and needs
    // its answer.
    if (c.asksAgain) {
        answerAutoCopy("Cancel");
    } else {
        ui.chooseFile(pic);
    }
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(autoCopyShown.size(), c.asksAgain ? 2 : 1);
    EXPECT_EQ(ui.unexpected, 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, AutoCopyModes,
                         testing::Values(ModeCase{"Always", "choice(0)", 1, true, false},
                                         ModeCase{"YesForThisFile", "choice(1)", 2, true, true},
                                         ModeCase{"NoForThisFile", "choice(2)", 3, false, true},
                                         ModeCase{"Never", "choice(3)", 4, false, false}),
                         [](const testing::TestParamInfo<ModeCase>& row) {
                             // Becomes the last part of the test's name, where GoogleTest takes
                             // letters, digits and underscores and needs each name to be unique.
                             return std::string(row.param.name);
                         });

// Three dialogs are shown: Cancel, "Yes for This File", then the close box. Only the middle one
// reaches a file dialog. Both ways of giving up must leave -1 in dialog_resp, and the last must
// keep the mode at 2 and the text as it was.
TEST_F(AutoCopy, CancelAndTheCloseBoxAbandonTheChoiceEvenAfterAnEarlierAnswer) {
    Main& m = start();
    openPage();
    rtb().setText("old");
    answerAutoCopy("Cancel");
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(m.generators().dialog_resp, -1);

    answerAutoCopy("choice(1)");
    ui.chooseFile(component("a.gif", "A"));
    m.tags().process_comm("!NewImage");
    ASSERT_EQ(doc().autocopy, 2);
    const QString after = rtb().text();

    // Closing the dialog must not take "Yes for This File" again.
    answerAutoCopy("close");
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(autoCopyShown.size(), 3);
    EXPECT_EQ(m.generators().dialog_resp, -1);
    EXPECT_EQ(doc().autocopy, 2);
    EXPECT_EQ(rtb().text(), after);
    EXPECT_EQ(ui.asked.size(), 1); // the one file dialog, for a.gif
    EXPECT_EQ(ui.unexpected, 0);
}

// The picture already lies beside the page, so even "Always" has nothing to copy: the file dialog
// is the one question, and the same-name question must not come up for a file that would meet
// itself.
TEST_F(AutoCopy, AFileOfThePagesFolderIsReferredToByNameAndNotCopied) {
    Main& m = start();
    const QString site = openPage();
    const QString own = file("site/logo.gif", "own");
    answerAutoCopy("choice(0)");
    ui.chooseFile(own);
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(rtb().text(), imageTag("logo.gif"));
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(contents(own), "own");
    EXPECT_EQ(QDir(site).entryList(QDir::Files), QStringList({"logo.gif", "page.htm"}));
}

// No keeps the older file yet still refers to it by its bare name. The old text is longer on
// purpose: writing "new" over "older, longer" without cutting the file short would leave "newer,
// longer".
TEST_F(AutoCopy, ASameNamedFileIsReplacedOnlyWhenTheUserSaysYes) {
    Main& m = start();
    const QString site = openPage();
    const QString target = file("site/logo.gif", "older, longer");
    const QString pic = component("logo.gif", "new");
    answerAutoCopy("choice(0)");
    ui.chooseFile(pic);
    ui.answer(Ui::Answer::No);
    m.tags().process_comm("!NewImage");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text, kSameName);
    EXPECT_EQ(ui.asked[1].title, "Source and Destination Files have the Same Name");
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Question);
    EXPECT_EQ(ui.asked[1].buttons, Ui::Buttons::YesNoCancel);
    EXPECT_EQ(contents(target), "older, longer");
    EXPECT_EQ(rtb().text(), imageTag("logo.gif"));

    // Empties the document, so that the comparison below sees the second tag alone.
    rtb().setText("");
    ui.chooseFile(pic);
    ui.answer(Ui::Answer::Yes);
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(rtb().text(), imageTag("logo.gif"));
    EXPECT_EQ(QDir(site).entryList(QDir::Files), QStringList({"logo.gif", "page.htm"}));
    EXPECT_EQ(ui.unexpected, 0);
}

// A copy that fails leaves the page's folder as it was, tells why, and the page names the file
// where the user chose it.
class FailedCopy : public AutoCopyFixture {
protected:
    // The caller first queues the Auto Copy answer, a Yes if a same-named file exists, and the Ok
    // for the error message. The message must be the last question asked. An ASSERT here leaves
    // this function only, so the caller's own steps after it still run.
    void chooseWithAlwaysAndExpectFailure(const QString& src, const QString& target,
                                          const QString& reason) {
        Main& m = *main;
        ui.chooseFile(src);
        m.tags().process_comm("!NewImage");
        ASSERT_FALSE(ui.asked.isEmpty());
        const Question& told = ui.asked.last();
        EXPECT_EQ(told.text, "Unable to copy " + src + " to " + target + ":\n" + reason);
        EXPECT_EQ(told.icon, Ui::Icon::Critical);
        EXPECT_EQ(rtb().text(), imageTag(src));
        EXPECT_EQ(ui.unexpected, 0);
    }
};

// The source's folder is never made. The same-name question still comes first, so the failure
// shows up after the user has agreed to the replacement, when the old file must not have been
// touched.
TEST_F(FailedCopy, AVanishedSourceLeavesTheSameNamedFileWhole) {
    Main& m = start();
    const QString site = openPage();
    const QString target = file("site/logo.gif", "keep");
    answerAutoCopy("choice(0)");
    ui.answer(Ui::Answer::Yes); // to the same-name question
    ui.answer(Ui::Answer::Ok);
    chooseWithAlwaysAndExpectFailure(dir.path() + "/gone/logo.gif", target,
                                     "No such file or directory");
    EXPECT_EQ(contents(target), "keep");
    // Hidden files are listed too, so a partly written copy under a dotted name would show up.
    EXPECT_EQ(QDir(site).entryList(QDir::Files | QDir::Hidden),
              QStringList({"logo.gif", "page.htm"}));
    EXPECT_EQ(m.generators().located_path, dir.path() + "/gone");
}

TEST_F(FailedCopy, AReadOnlyPageFolderKeepsItsFile) {
    start();
    const QString site = openPage();
    const QString target = file("site/logo.gif", "keep");
    const QString pic = component("logo.gif", "new bytes");
    answerAutoCopy("choice(0)");
    ui.answer(Ui::Answer::Yes);
    ui.answer(Ui::Answer::Ok);
    // Without write permission the folder can still be listed and entered, but takes no new file.
    // This comes after the files have been made.
    QFile::setPermissions(site, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // Needed when the tests run as the superuser, who would otherwise pass over the missing
        // permission.
        FilePermissionsApply permissions;
        chooseWithAlwaysAndExpectFailure(pic, target, "Permission denied");
    }
    // Gives write permission back, without which the folder's files could not be deleted
    // afterwards.
    QFile::setPermissions(site,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(contents(target), "keep");
    EXPECT_EQ(QDir(site).entryList(QDir::Files | QDir::Hidden),
              QStringList({"logo.gif", "page.htm"}));
}

// The page's folder holds no secret.gif, so no same-name question comes and Ok is the one answer
// queued. The failed copy must not leave an empty file behind.
TEST_F(FailedCopy, AComponentThatCannotBeReadIsNamedWhereItIs) {
    start();
    const QString site = openPage();
    const QString pic = component("secret.gif", "S");
    QFile::setPermissions(pic, QFileDevice::Permissions());
    answerAutoCopy("choice(0)");
    ui.answer(Ui::Answer::Ok);
    {
        FilePermissionsApply permissions;
        chooseWithAlwaysAndExpectFailure(pic, site + "/secret.gif", "Permission denied");
    }
    EXPECT_FALSE(QFile::exists(site + "/secret.gif"));
}

// Here the target is what is missing, though the reason reads the same as for a vanished source.
// The folder must not be made anew for the copy.
TEST_F(FailedCopy, APageFolderThatHasGoneIsToldAbout) {
    start();
    const QString site = openPage();
    ASSERT_TRUE(QDir(site).removeRecursively());
    const QString pic = component("a.gif", "A");
    answerAutoCopy("choice(0)");
    ui.answer(Ui::Answer::Ok);
    chooseWithAlwaysAndExpectFailure(pic, site + "/a.gif", "No such file or directory");
    EXPECT_FALSE(QDir(site).exists());
}

} // namespace
