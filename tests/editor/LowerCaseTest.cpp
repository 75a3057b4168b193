/*
 * The menu command that lowers the file names in the folder of the open document is run here on a
 * small site in a temporary folder. A test queues its answer first, triggers the command, then
 * compares the names and contents on disk, the open document and the messages shown. In `ui.asked`
 * entry 0 is the question and entry 1 the report, which lists what was renamed, what kept its name
 * and why, and which pages had their references changed. The second fixture adds pages that refer
 * to the renamed files.
 */
#include "FileConditions.h"
#include "MainFixture.h"
#include "documents/UndoController.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Compared whole with the message, so each line break counts.
const QString kQuestion = "Internet Servers care about the CASE of file names.\n"
                          "Windows 95 doesn't care, not even a little bit.\n"
                          "You can save yourself from mysterious bugs by\n"
                          "converting all your file names to lowercase before\n"
                          "trying to upload your page(s) onto the server.\n"
                          "You must also use lowercase references in your pages.\n"
                          "Do you want to do this now?";

class LowerCase : public MainFixture {
protected:
    QString site() const { return dir.path() + "/site"; }
    QStringList names(const QString& folder) {
        // Folders are left out, so "Pics" does not appear in the lists, while names with a leading
        // dot do. The sort puts capitals before small letters: "Index.htm" and "LOGO.GIF" come
        // before "index.htm", and the expected lists rely on that.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The site: an index in two letter cases, pages and pictures in capitals, a "~" file, a
    // hidden file and a sub-folder.
    void makeSite() {
        QDir().mkpath(site() + "/Pics");
        file("site/index.htm", "lower index");
        // Two names that differ only in case need a file system that tells them apart; on another
        // one this would overwrite the file above.
        file("site/Index.htm", "upper index");
        file("site/About.HTM", "about");
        file("site/LOGO.GIF", "GIF89a");
        file("site/~Temp0.HTM", "temp");
        file("site/.Hidden", "hidden");
        file("site/Pics/PHOTO.JPG", "jpeg");
    }
};

TEST_F(LowerCase, ADocumentWithoutAFolderIsTold) {
    Main& m = start();
    makeSite();
    m.do_open(site() + "/About.HTM");
    // The new document becomes the current one and has no file yet. That a saved page is open
    // behind it must not help.
    m.do_new(1);
    trigger("LowerCaseNames");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Document not Saved");
    EXPECT_EQ(ui.asked[0].text, "You must have an open, saved document to use this feature.");
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Information);
    EXPECT_TRUE(names(site()).contains("About.HTM"));
}

TEST_F(LowerCase, NoOrCancelRenamesNothing) {
    Main& m = start();
    makeSite();
    m.do_open(site() + "/About.HTM");
    for (Ui::Answer a : {Ui::Answer::No, Ui::Answer::Cancel}) {
        ui.answer(a);
        trigger("LowerCaseNames");
    }
    // One message for each trigger: both are the question, and no report follows a refusal.
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[0].title, "Convert File Names to lowercase");
    EXPECT_EQ(ui.asked[0].text, kQuestion);
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Question);
    EXPECT_EQ(ui.asked[0].buttons, Ui::Buttons::YesNoCancel);
    EXPECT_EQ(names(site()), (QStringList{".Hidden", "About.HTM", "Index.htm", "LOGO.GIF",
                                          "index.htm", "~Temp0.HTM"}));
}

TEST_F(LowerCase, EveryFileIsLoweredAndATakenNameLeavesBothFilesAlone) {
    Main& m = start();
    makeSite();
    m.do_open(site() + "/index.htm");
    ui.answer(Ui::Answer::Yes);
    trigger("LowerCaseNames");
    // "Index.htm" stays because its lower name is taken. ".Hidden" keeps its capital and is
    // missing from the report too, so hidden files are passed over without a word.
    EXPECT_EQ(names(site()), (QStringList{".Hidden", "Index.htm", "about.htm", "index.htm",
                                          "logo.gif", "~temp0.htm"}));
    // The contents show that neither of the two files was written over the other.
    EXPECT_EQ(contents(site() + "/Index.htm"), "upper index");
    EXPECT_EQ(contents(site() + "/index.htm"), "lower index");
    EXPECT_EQ(contents(site() + "/about.htm"), "about");
    // Files in sub-folders keep their names; the command works on the one folder only.
    EXPECT_EQ(names(site() + "/Pics"), QStringList{"PHOTO.JPG"});
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].title, "Convert File Names to lowercase");
    EXPECT_EQ(ui.asked[1].text, "These files were renamed:\nAbout.HTM to about.htm\n"
                                "LOGO.GIF to logo.gif\n~Temp0.HTM to ~temp0.htm\n\n"
                                "These files keep their names:\nIndex.htm: index.htm is another "
                                "file");
    // One file that kept its name is enough to turn the icon from information to warning.
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Warning);
}

TEST_F(LowerCase, AnOpenDocumentFollowsItsFileAndIsSavedUnderTheNewName) {
    Main& m = start();
    makeSite();
    const QString before = site() + "/About.HTM";
    const QString after = site() + "/about.htm";
    m.do_open(before);
    rtb().setSelStart(0);
    // Typing leaves an unsaved change, so the test can show that the rename neither saves nor
    // loses it.
    type("new ");
    ui.answer(Ui::Answer::Yes);
    trigger("LowerCaseNames");
    EXPECT_EQ(doc().filename, after);
    EXPECT_EQ(caption(), after + " (Changed)");
    EXPECT_EQ(m.recent.recent_files[0], after);
    EXPECT_EQ(m.menu_item("filelist(0)")->text().contains("about.htm"), true);
    trigger("Save");
    // The file gets the typed text only now. The old path must stay absent, since a document that
    // still remembered it would create "About.HTM" again.
    EXPECT_EQ(contents(after), "new about");
    EXPECT_FALSE(QFileInfo::exists(before));
    EXPECT_EQ(caption(), after);
}

TEST_F(LowerCase, FilesWhoseNamesAreNotUtf8AreLeftAloneAndNamed) {
    Main& m = start();
    QDir().mkpath(site());
    file("site/Page.htm", "page");
    // The paths are put together as bytes and handed to the C library, because a QString cannot
    // carry bytes that are not valid UTF-8.
    const QByteArray folder = QFile::encodeName(site()) + '/';
    // Bytes that are not UTF-8: alone, and after a character that is.
    const QByteArray bad[] = {"BAD\xFF.GIF", "Caf\xC3\xA9\xE9.JPG"};
    // The bytes C3 A9 are a whole character. The E9 after them would open a three-byte one, but a
    // full stop follows, so that byte alone is invalid.
    for (const QByteArray& name : bad) {
        FILE* f = std::fopen((folder + name).constData(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    m.do_open(site() + "/Page.htm");
    ui.answer(Ui::Answer::Yes);
    trigger("LowerCaseNames");
    for (const QByteArray& name : bad) {
        EXPECT_EQ(::access((folder + name).constData(), F_OK), 0) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(site() + "/page.htm"));
    ASSERT_EQ(ui.asked.size(), 2);
    // In the report an invalid byte is written out as a backslash, an x and two hex digits, while
    // the valid character before it stays readable. The doubled backslashes stand for that written
    // form.
    EXPECT_EQ(ui.asked[1].text,
              QString::fromUtf8("These files were renamed:\nPage.htm to page.htm\n\n"
                                "These files keep their names:\n"
                                "BAD\\xFF.GIF: the name is not valid UTF-8\n"
                                "Caf\xC3\xA9\\xE9.JPG: the name is not valid UTF-8"));
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Warning);
}

TEST_F(LowerCase, FilesThatCannotBeRenamedAreListedWithTheReason) {
    Main& m = start();
    QDir().mkpath(site());
    file("site/A.htm", "a");
    file("site/B.GIF", "b");
    // Reaching the site means passing through this folder, which takes the execute bit for a user
    // who is not its owner.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther);
    // Renaming needs write permission on the folder, not on the file. The site can be read and
    // entered but not written, so the files are found and each rename fails.
    QFile::setPermissions(site(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    m.do_open(site() + "/A.htm");
    ui.answer(Ui::Answer::Yes);
    {
        // Permission bits do not hold root back, so the command runs while this object is alive;
        // the block ends before the bits are changed again.
        AsOrdinaryUser user;
        trigger("LowerCaseNames");
    }
    // Gives the owner the write bit back, without which the files could not be removed from the
    // folder afterwards.
    QFile::setPermissions(site(), QFile::permissions(site()) | QFileDevice::WriteOwner);
    ASSERT_EQ(ui.asked.size(), 2);
    // Taken from the C library, so the expected text follows its wording for this error.
    const QString denied = std::strerror(EACCES);
    // With nothing renamed, the report has no heading for renamed files and starts with those that
    // kept their names.
    EXPECT_EQ(ui.asked[1].text,
              "These files keep their names:\nA.htm: " + denied + "\nB.GIF: " + denied);
    EXPECT_EQ(names(site()), (QStringList{"A.htm", "B.GIF"}));
    EXPECT_EQ(doc().filename, site() + "/A.htm");
}

// A site whose pages name their files in mixed case: two pages and a style sheet on disk, and
// a page open in the editor with a change of the user's not saved yet.
class LowerCaseReferences : public LowerCase {
protected:
    // In Windows-1252 with its own line breaks, which the rewrite must keep byte for byte.
    const QByteArray index = "<html>\r\n<img src=\"Hero_Banner.JPG\" alt=\"caf\xE9\">\r\n"
                             "<a href=\"About.HTM#top\">About</a>\r\n"
                             "<img src=\"http://example.com/Hero_Banner.JPG\">\r\n";
    // Only the two local names change: the "#top" stays, and so does the address on another
    // server, though it ends in the same file name. The single byte E9 must survive, which it
    // would not if the page were read as UTF-8 and written back.
    const QByteArray indexAfter = "<html>\r\n<img src=\"hero_banner.jpg\" alt=\"caf\xE9\">\r\n"
                                  "<a href=\"about.htm#top\">About</a>\r\n"
                                  "<img src=\"http://example.com/Hero_Banner.JPG\">\r\n";
    // The name stands between a "./", a query and a size descriptor, all of which must be kept
    // around the new name.
    const QString about = "<img srcset=\"./Logo.PNG?v=2 2x\">\n<link href=\"Style.CSS\">";
    Main& openSite() {
        Main& m = start();
        QDir().mkpath(site());
        file("site/Hero_Banner.JPG", "jpeg");
        file("site/Logo.PNG", "png");
        file("site/index.htm", index);
        file("site/Style.CSS", "b{background:url('Logo.PNG')}\n");
        // Holds a reference that would match, in a file that is not a page, to show that such
        // files are not rewritten.
        file("site/notes.txt", "src=\"Logo.PNG\"");
        file("site/About.HTM", about.toUtf8());
        m.do_open(site() + "/About.HTM");
        rtb().setSelStart(0);
        // From here the text in the editor differs from the file, so a rewrite of the one can be
        // told from a rewrite of the other.
        type("new ");
        return m;
    }
};

TEST_F(LowerCaseReferences, ReferencesFollowTheFilesOnDiskAndInTheOpenPage) {
    Main& m = openSite();
    ui.answer(Ui::Answer::Yes);
    trigger("LowerCaseNames");
    EXPECT_EQ(names(site()), (QStringList{"about.htm", "hero_banner.jpg", "index.htm", "logo.png",
                                          "notes.txt", "style.css"}));
    EXPECT_EQ(contents(site() + "/index.htm"), indexAfter);
    EXPECT_EQ(contents(site() + "/style.css"), "b{background:url('logo.png')}\n");
    EXPECT_EQ(contents(site() + "/notes.txt"), "src=\"Logo.PNG\"");
    // The open page changes in its window, where the user's own change is; its file waits for
    // the user's Save.
    EXPECT_EQ(rtb().text(), "new <img srcset=\"./logo.png?v=2 2x\">\n<link href=\"style.css\">");
    EXPECT_EQ(contents(site() + "/about.htm"), about.toUtf8());
    EXPECT_EQ(doc().filename, site() + "/about.htm");
    EXPECT_EQ(caption(), site() + "/about.htm (Changed)");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].title, "Convert File Names to lowercase");
    // Pages changed on disk come first, under their new names, and the open one last with its
    // note. "notes.txt" was not touched and is not listed.
    EXPECT_EQ(ui.asked[1].text,
              "These files were renamed:\nAbout.HTM to about.htm\n"
              "Hero_Banner.JPG to hero_banner.jpg\nLogo.PNG to logo.png\nStyle.CSS to style.css\n\n"
              "References to them were changed in these pages:\nindex.htm\nstyle.css\n"
              "about.htm (open, not saved yet)");
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Information);

    // One Undo takes the new references back, and only them.
    const int before = m.undo_controller().history.undo_count();
    // The count was taken after the rewrite. Two references changed in the open page, yet a single
    // step takes both back and leaves the typed "new " in place.
    trigger("Undo");
    EXPECT_EQ(rtb().text(), "new " + about);
    EXPECT_EQ(m.undo_controller().history.undo_count(), before - 1);
    trigger("Redo");
    trigger("Save");
    EXPECT_EQ(contents(site() + "/about.htm"),
              "new <img srcset=\"./logo.png?v=2 2x\">\n<link href=\"style.css\">");
    // Still the six files of the start: the save went to the new name and made no second file.
    EXPECT_EQ(names(site()).size(), 6);
}

TEST_F(LowerCaseReferences, APageThatCannotBeWrittenKeepsItsReferencesAndIsNamed) {
    openSite();
    // Only this page is closed to writing. The folder stays writable, so the files themselves can
    // still be renamed and the other pages rewritten.
    QFile::setPermissions(site() + "/index.htm", QFileDevice::ReadOwner | QFileDevice::ReadOther);
    ui.answer(Ui::Answer::Yes);
    trigger("LowerCaseNames");
    EXPECT_EQ(contents(site() + "/index.htm"), index);
    ASSERT_EQ(ui.asked.size(), 2);
    // Being the very end of the report, this also shows that no other page kept its old
    // references.
    EXPECT_TRUE(ui.asked[1].text.endsWith("\n\nThese pages keep their old references:\n"
                                          "index.htm: " +
                                          QString(std::strerror(EACCES))))
        << ui.asked[1].text.toStdString();
    // "style.css" directly after the heading means that "index.htm" is not also claimed as
    // changed.
    EXPECT_TRUE(ui.asked[1].text.contains("changed in these pages:\nstyle.css\n"));
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Warning);
}

} // namespace
