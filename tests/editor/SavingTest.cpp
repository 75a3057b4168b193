/*
 * Drives the editor's save commands through the main window and compares the bytes left on disk
 * with the document's state: name, caption, changed mark and recent files. A dialog's answers are
 * queued in ui before the command that will ask for them, and ui.asked then lists the questions in
 * the order they came. It grows through the whole test, so later checks count earlier dialogs too.
 * The parameterised suites run one scenario over several kinds of folder, document or file
 * content.
 */
#include "FileConditions.h"
#include "MainFixture.h"
#include "documents/DocumentsController.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Saving = MainFixture;

TEST_F(Saving, AnOpenedFileIsWrittenBackWithoutADialog) {
    Main& m = start();
    const QString path = file("a.htm", "<p>");
    m.do_open(path);
    // Position 3 is just past "<p>", so the typed x ends up behind the tag.
    rtb().setSelStart(3);
    type("x");
    m.toolbar_click("Save");
    EXPECT_EQ(contents(path), "<p>x");
    EXPECT_EQ(caption(), path);
    EXPECT_TRUE(ui.asked.isEmpty());
    EXPECT_EQ(m.recent.recent_files[0], path);
}

TEST_F(Saving, ANewDocumentGoesThroughTheSaveDialogOnce) {
    Main& m = start();
    type("hello");
    const QString path = dir.path() + "/page.cgi";
    // The filter passed as 1 comes back as filteridx 2 below: the controller's number is one
    // higher than the dialog's.
    ui.chooseFile(path, 1);
    trigger("Save");
    const auto& request = ui.asked[0].request;
    EXPECT_EQ(request.title, "Save File");
    EXPECT_EQ(request.fileName, "document1");
    EXPECT_EQ(request.initialDir, "");
    EXPECT_EQ(contents(path), "hello");
    EXPECT_EQ(caption(), path);
    EXPECT_FALSE(doc().noname);
    EXPECT_EQ(m.documents_controller().filteridx, 2);
    EXPECT_EQ(m.documents_controller().initdir, dir.path());
    // No second file choice is queued. The document has its name by now, so this Save must write
    // to the same path and leave the count of questions at one.
    type("!");
    trigger("Save");
    EXPECT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(contents(path), "hello!");
}

TEST_F(Saving, SaveAsOverAnExistingFileAsksFirst) {
    Main& m = start();
    const QString path = file("a.htm", "keep");
    m.do_open(path);
    // After opening, the caret stands at the start, so the text goes in front of "keep".
    type("new ");
    ui.chooseFile(path);
    // The answers are used in turn: first the file choice, then No to the overwrite question. The
    // refusal must leave the file, the document's name and its changed mark alone.
    ui.answer(Ui::Answer::No);
    trigger("SaveAs");
    EXPECT_EQ(ui.asked[0].request.initialDir, dir.path());
    EXPECT_EQ(ui.asked[1].text, "File " + path + " exists. OK to overwrite?");
    EXPECT_EQ(ui.asked[1].title, "Save File");
    EXPECT_EQ(contents(path), "keep");
    EXPECT_EQ(caption(), path + " (Changed)");
    ui.chooseFile(path);
    ui.answer(Ui::Answer::Yes);
    trigger("SaveAs");
    EXPECT_EQ(contents(path), "new keep");
    EXPECT_EQ(caption(), path);
}

TEST_F(Saving, SaveAllWritesChangedFilesAndKeepsTheCurrentDocument) {
    Main& m = start();
    type("new");
    Child* fresh = &doc();
    const QString path = file("a.htm", "a");
    m.do_open(path);
    type("b");
    m.do_open(file("c.htm", "c"));
    Child* current = &doc();
    // Of the three documents only the first has no file, so it alone needs a dialog. That dialog
    // gets no file name, and the document must then stay changed while a.htm is still written.
    ui.chooseFile(QString());
    trigger("SaveAll");
    EXPECT_EQ(contents(path), "ba");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, ScriptedUi::Question::Kind::SaveFile);
    EXPECT_TRUE(fresh->datachanged);
    // Saving the other documents must not leave one of them as the current form.
    EXPECT_EQ(m.current_form, current);
}

TEST_F(Saving, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
    Main& m = start();
    const QString path = file("ro.htm", "original");
    m.do_open(path);
    // Only the file loses its write permission; its folder still takes new files. On POSIX a
    // rename over the file needs just the folder's permission, so the save has to respect the
    // file's own mode to fail here.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    type("edit ");
    // do_save returns 0 for a failed save and another value for a successful one.
    EXPECT_EQ(m.do_save(), 0);
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_TRUE(ui.asked[0].text.startsWith("Unable to save " + path));
    EXPECT_TRUE(ui.asked[0].text.contains("Permission denied")) << ui.asked[0].text.toStdString();
    EXPECT_EQ(contents(path), "original");
    EXPECT_TRUE(doc().datachanged);
    EXPECT_EQ(m.recent.recent_files[0], path);
    // A vanished folder: nothing written, the document keeps its mark.
    QDir().mkpath(dir.path() + "/gone");
    const QString lost = file("gone/x.htm", "x");
    m.do_open(lost);
    type("y");
    // The file goes first because rmdir removes only an empty folder.
    QFile::remove(lost);
    QDir().rmdir(dir.path() + "/gone");
    EXPECT_EQ(m.do_save(), 0);
    // The first failure's message is still in the list, so two means one new report.
    EXPECT_EQ(ui.asked.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(lost));
}

TEST_F(Saving, AFileInAFolderThatTakesNoNewFileIsWrittenWhereItIs) {
    Main& m = start();
    const LockedFolder site(dir.path(), "old");
    const QString path = site.page;
    m.do_open(path);
    type("new ");
    // The result is carried out of the block so that the guard's destructor has run before the
    // checks read the folder.
    int saved = 0;
    {
        AsOrdinaryUser user;
        saved = m.do_save();
    }
    EXPECT_NE(saved, 0);
    EXPECT_TRUE(ui.asked.isEmpty()) << ui.asked.value(0).text.toStdString();
    EXPECT_EQ(contents(path), "new old");
    EXPECT_FALSE(doc().datachanged);
    // An exact list, so a temporary or backup file left beside the page would fail the test.
    EXPECT_EQ(QDir(dir.path() + "/site").entryList(QDir::Files), QStringList{"page.htm"});
    // The rescue copy kept while the file was written over is gone with the write whole.
    EXPECT_EQ(QDir(dir.path() + "/xdg-state/Tagsmith/rescue").entryList(QDir::Files),
              QStringList());
}

// Each row picks one way of writing. In an ordinary folder a new file is renamed over the old one;
// in a locked folder the page itself is written over.
struct FullDiskCase {
    const char* name;
    bool lockedFolder;
};

class FullDisk : public MainFixture, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, TheSystemsReasonIsShownAndTheFileStaysWhole) {
    Main& m = start();
    // Optional, so that only the row that needs a locked folder makes one. It lives until the test
    // ends, as the checks still read the page in it.
    std::optional<LockedFolder> site;
    if (GetParam().lockedFolder) {
        site.emplace(dir.path(), "original");
    }
    const QString path = site ? site->page : file("page.htm", "original");
    m.do_open(path);
    rtb().setSelStart(0);
    // With the 8 bytes of "original" the new text comes to 100008 bytes, more than the 65536 given
    // to DiskFullAfter below, so it cannot be written whole.
    m.process_tag(QString(100000, QLatin1Char('x')));
    int saved = 0;
    {
        DiskFullAfter disk(64 * 1024);
        // Declared after disk, so it is destroyed first; both are gone before the checks. It stays
        // empty for the ordinary folder.
        std::optional<AsOrdinaryUser> user;
        if (site) {
            user.emplace();
        }
        saved = m.do_save();
    }
    EXPECT_EQ(saved, 0);
    ASSERT_EQ(ui.asked.size(), 1);
    // Written where it is, the new text is first kept as a rescue copy, which finds the full
    // disk before the file is touched.
    const QString rescue = site ? "No rescue copy of the new text could be written to " +
                                      dir.path() + "/xdg-state/Tagsmith/rescue: "
                                : QString();
    EXPECT_EQ(ui.asked[0].text, "Unable to save " + path + ":\n" + rescue + std::strerror(EFBIG));
    EXPECT_EQ(contents(path), "original");
    EXPECT_TRUE(doc().datachanged);
    // The trailing star also matches names that go on after ".htm", so an unfinished new file such
    // as page.htm.tmp would be seen.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({"*.htm*"}, QDir::Files),
              QStringList{"page.htm"});
    EXPECT_EQ(QDir(dir.path() + "/xdg-state/Tagsmith/rescue").entryList(QDir::Files),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(Folders, FullDisk,
                         testing::Values(FullDiskCase{"NewFileRenamedOverTheOld", false},
                                         FullDiskCase{"WrittenWhereItIs", true}),
                         [](const testing::TestParamInfo<FullDiskCase>& row) {
                             return std::string(row.param.name);
                         });

struct FailedSaveAsCase {
    const char* name;
    bool fromFile;
};

class FailedSaveAs : public MainFixture, public testing::WithParamInterface<FailedSaveAsCase> {};

TEST_P(FailedSaveAs, KeepsTheNameTheCaptionAndTheRecentFiles) {
    Main& m = start();
    const QString path = GetParam().fromFile ? file("a.htm", "a") : QString();
    if (!path.isEmpty()) {
        m.do_open(path);
    }
    // For the opened file this makes "ba"; the new document just holds "b".
    type("b");
    // The state is copied before the attempt, since the checks compare against what the document
    // and the controller held then.
    const QString name = doc().filename;
    const QString shown = caption();
    const QStringList recent(m.recent.recent_files.cbegin(), m.recent.recent_files.cend());
    const QString initdir = m.documents_controller().initdir;
    // The folder "gone" is never made, so the dialog is accepted and only the write fails. Name,
    // folder and filter may therefore be taken over only after a successful write.
    const QString failing = dir.path() + "/gone/b.cgi";
    ui.chooseFile(failing);
    EXPECT_FALSE(m.do_saveas(false));
    // The first entry is the save dialog, the second the failure report.
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_TRUE(ui.asked[1].text.startsWith("Unable to save " + failing + ":\n"));
    EXPECT_EQ(doc().filename, name);
    EXPECT_EQ(caption(), shown);
    EXPECT_EQ(doc().noname, path.isEmpty());
    EXPECT_TRUE(doc().datachanged);
    EXPECT_EQ(QStringList(m.recent.recent_files.cbegin(), m.recent.recent_files.cend()), recent);
    EXPECT_EQ(m.documents_controller().initdir, initdir);
    EXPECT_EQ(m.documents_controller().filteridx, 1);
    // The next Save goes where the document came from, or asks again for a new document.
    if (path.isEmpty()) {
        ui.chooseFile(QString());
    }
    trigger("Save");
    if (path.isEmpty()) {
        ASSERT_EQ(ui.asked.size(), 3);
        // The dialog offers the document's earlier name again, not b.cgi from the failed attempt.
        EXPECT_EQ(ui.asked[2].request.fileName, name);
    } else {
        // Still two: a document with a file is saved to a.htm without a question.
        EXPECT_EQ(ui.asked.size(), 2);
        EXPECT_EQ(contents(path), "ba");
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, FailedSaveAs,
                         testing::Values(FailedSaveAsCase{"OpenedFromAFile", true},
                                         FailedSaveAsCase{"New", false}),
                         [](const testing::TestParamInfo<FailedSaveAsCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(Saving, SavingOverAPipeIsRefusedAndThePipeStays) {
    start();
    const QString pipe = dir.path() + "/feed.htm";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    type("text");
    ui.chooseFile(pipe);
    // The pipe exists, so the overwrite question comes up as for a file. Even a Yes must end in
    // the refusal, which makes three entries. An ordinary open for writing would wait for a
    // reader, and this test has none.
    ui.answer(Ui::Answer::Yes);
    trigger("SaveAs");
    ASSERT_EQ(ui.asked.size(), 3);
    EXPECT_EQ(ui.asked[2].text, "Unable to save " + pipe + ":\nIt is a named pipe, not a file.");
    struct stat seen {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &seen), 0);
    // A new file renamed into place would leave a regular file under this name.
    EXPECT_TRUE(S_ISFIFO(seen.st_mode));
    EXPECT_TRUE(doc().datachanged);
}

TEST_F(Saving, ALinkStaysALinkAndPermissionsAreKept) {
    Main& m = start();
    const QString target = file("real.htm", "r");
    // Execute for the owner and read for others are an unusual pair, so a file made with default
    // permissions would hardly match by chance.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOwner);
    const QString link = dir.path() + "/link.htm";
    ASSERT_TRUE(QFile::link(target, link));
    m.do_open(link);
    type("w");
    EXPECT_NE(m.do_save(), 0);
    // A rename onto the link's own path would turn the link into a plain file and leave real.htm
    // with its old text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(target), "wr");
    EXPECT_TRUE(QFileInfo(target).permissions().testFlag(QFileDevice::ExeOwner));
    EXPECT_TRUE(QFileInfo(target).permissions().testFlag(QFileDevice::ReadOther));
}

struct RoundTripCase {
    const char* name;
    // A QByteArray keeps its length, so a row can hold a NUL byte.
    QByteArray bytes;
};

class RoundTrip : public MainFixture, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, OpenThenSaveGivesTheFileBackByteForByte) {
    Main& m = start();
    const QString path = file("f.htm", GetParam().bytes);
    m.do_open(path);
    EXPECT_TRUE(ui.asked.isEmpty());
    EXPECT_FALSE(doc().datachanged);
    EXPECT_NE(m.do_save(), 0);
    EXPECT_EQ(contents(path), GetParam().bytes);
}

// The rows cover what a text control tends to lose: each form of line break, a byte order mark,
// bytes that are not valid UTF-8, and characters such as U+2028 that Qt's plain text turns into
// others. The Nul row gives its length, 5, because the literal would otherwise end at the NUL. The
// split literals keep the letters b and c from being read as further hex digits of the escape
// before them.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTrip,
    testing::Values(RoundTripCase{"Empty", ""}, RoundTripCase{"CrLf", "<a>\r\n<b>\r\n"},
                    RoundTripCase{"Lf", "<a>\n<b>"}, RoundTripCase{"Cr", "<a>\r<b>\r"},
                    RoundTripCase{"Mixed", "a\r\nb\nc\rd\r\n\r\n\n\r"},
                    RoundTripCase{"Utf8Bom", "\xEF\xBB\xBF<p>\xC3\xA9</p>\r\n"},
                    RoundTripCase{"Windows1252", "<p>caf\xE9 \x93q\x94 \x81</p>\r\n"},
                    RoundTripCase{"Nul", QByteArray("a\0b\r\n", 5)},
                    RoundTripCase{"LineSeparatorAndNbsp", "a\xE2\x80\xA8"
                                                          "b\xC2\xA0"
                                                          "c"},
                    RoundTripCase{"TrailingCr", "x\r"}),
    [](const testing::TestParamInfo<RoundTripCase>& row) { return std::string(row.param.name); });

TEST_F(Saving, InsertedBreaksTakeTheFormOfTheLineTheyLandIn) {
    Main& m = start();
    const QString path = file("mixed.htm", "one\r\ntwo\nthree");
    m.do_open(path);
    // The caret is inside "one", whose line ends in CR LF. Each backtick becomes a break of that
    // form, and the bar leaves no character behind.
    rtb().setSelStart(1);
    m.process_tag("<Ul>`<Li>|`</Ul>");
    // The position is looked up again because the first tag has moved "two". Its line ends in LF,
    // so the break inserted there is a bare LF.
    rtb().setSelStart(rtb().text().indexOf("two") + 1);
    m.process_tag("[`]");
    m.do_save();
    EXPECT_EQ(contents(path), "o<Ul>\r\n<Li>\r\n</Ul>ne\r\nt[\n]wo\nthree");
}

TEST_F(Saving, ACharacterTheLegacyEncodingCannotHoldSwitchesTheFileToUtf8Once) {
    Main& m = start();
    const QString path = file("old.htm", "caf\xE9");
    m.do_open(path);
    rtb().setSelStart(4);
    // The file's single byte E9 is not valid UTF-8, so it was read in the legacy encoding, which
    // has no arrow U+2192. Saving must rewrite the é as two bytes as well, or the file would mix
    // encodings.
    m.process_tag(QString::fromUtf8(" \xE2\x86\x92"));
    m.do_save();
    EXPECT_EQ(contents(path), "caf\xC3\xA9 \xE2\x86\x92");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_TRUE(ui.asked[0].text.contains("saved as UTF-8"));
    // The document is UTF-8 from the first save on, so this one has nothing to announce.
    m.process_tag("!");
    m.do_save();
    EXPECT_EQ(ui.asked.size(), 1);
}

TEST_F(Saving, CharactersTheControlCannotHoldAreAnnouncedAtOpening) {
    Main& m = start();
    // The three bytes are UTF-8 for U+FDD0, a noncharacter that Qt's text documents use themselves
    // to mark frames.
    m.do_open(file("odd.htm", "a\xEF\xB7\x90"
                              "b"));
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_TRUE(ui.asked[0].text.contains("will not be saved unchanged"));
    // The warning does not stop the opening: the document from start() and this one are both open.
    EXPECT_EQ(m.files_open, 2);
}

} // namespace
