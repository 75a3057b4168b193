/*
 * Runs the LowerCaseNames menu command on a real folder and checks the names left on disk, the
 * messages recorded by the scripted Ui and the open document. The tests create files, open a
 * document so that the command has a folder to work on, and queue the answer before triggering,
 * because the question comes up inside the trigger. After a Yes, ui.asked[0] is the question and
 * ui.asked[1] the report of files that kept their names. File contents are compared as well as
 * names, since a lost file could hide behind a right name.
 */
#include "FileConditions.h"
#include "MainFixture.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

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
    // Lists plain files, so Pics stays out; without QDir::Hidden, .Hidden would be missing too.
    // Sorting by name without IgnoreCase puts capitals before small letters, and the expected
    // lists depend on it: Index.htm, about.htm, index.htm.
    QStringList names(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The site: an index in two letter cases, pages and pictures in capitals, a "~" file, a
    // hidden file and a sub-folder.
    void makeSite() {
        QDir().mkpath(site() + "/Pics");
        // The two index files can stand side by side only where the file system tells letter cases
        // apart; elsewhere the second write would replace the first.
        file("site/index.htm", "lower index");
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
    // The new document is now the current one and has no file, while About.HTM is still open in a
    // folder of its own. The refusal shows that the command goes by the current document.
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
    // Two runs leave exactly two entries, so a refusal brings no report after the question.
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
    // .Hidden keeps its capital and is missing from the report below as well: hidden files are
    // passed over silently.
    EXPECT_EQ(names(site()), (QStringList{".Hidden", "Index.htm", "about.htm", "index.htm",
                                          "logo.gif", "~temp0.htm"}));
    // Lowering Index.htm would have replaced index.htm. The different contents prove that neither
    // file was overwritten or swapped.
    EXPECT_EQ(contents(site() + "/Index.htm"), "upper index");
    EXPECT_EQ(contents(site() + "/index.htm"), "lower index");
    EXPECT_EQ(contents(site() + "/about.htm"), "about");
    EXPECT_EQ(names(site() + "/Pics"), QStringList{"PHOTO.JPG"});
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].title, "Convert File Names to lowercase");
    EXPECT_EQ(ui.asked[1].text,
              "These files keep their names:\nIndex.htm: index.htm is another file");
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Warning);
}

TEST_F(LowerCase, AnOpenDocumentFollowsItsFileAndIsSavedUnderTheNewName) {
    Main& m = start();
    makeSite();
    const QString before = site() + "/About.HTM";
    const QString after = site() + "/about.htm";
    m.do_open(before);
    // Typing at the start makes the window differ from the disk: "new about" against "about".
    rtb().setSelStart(0);
    type("new ");
    ui.answer(Ui::Answer::Yes);
    trigger("LowerCaseNames");
    EXPECT_EQ(doc().filename, after);
    // The document takes the new name but stays marked as changed, because renaming its file does
    // not save its text.
    EXPECT_EQ(caption(), after + " (Changed)");
    EXPECT_EQ(m.recent.recent_files[0], after);
    EXPECT_EQ(m.menu_item("filelist(0)")->text().contains("about.htm"), true);
    trigger("Save");
    EXPECT_EQ(contents(after), "new about");
    // Saving under the remembered old name would have brought About.HTM back beside about.htm.
    EXPECT_FALSE(QFileInfo::exists(before));
    EXPECT_EQ(caption(), after);
}

TEST_F(LowerCase, FilesWhoseNamesAreNotUtf8AreLeftAloneAndNamed) {
    Main& m = start();
    QDir().mkpath(site());
    file("site/Page.htm", "page");
    const QByteArray folder = QFile::encodeName(site()) + '/';
    // Bytes that are not UTF-8: alone, and after a character that is.
    const QByteArray bad[] = {"BAD\xFF.GIF", "Caf\xC3\xA9\xE9.JPG"};
    for (const QByteArray& name : bad) {
        // Created with fopen and looked up with access, because a QString cannot carry bytes that
        // do not decode.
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
    // A name that cannot be converted does not stop the rest of the folder from being lowered.
    EXPECT_TRUE(QFileInfo::exists(site() + "/page.htm"));
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text,
              QString::fromUtf8("These files keep their names:\n"
                                "BAD\\xFF.GIF: the name is not valid UTF-8\n"
                                "Caf\xC3\xA9\\xE9.JPG: the name is not valid UTF-8"));
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Warning);
}

TEST_F(LowerCase, FilesThatCannotBeRenamedAreListedWithTheReason) {
    Main& m = start();
    QDir().mkpath(site());
    file("site/A.htm", "a");
    file("site/B.GIF", "b");
    // A temporary folder is open to its owner alone; others need the execute bit here to reach the
    // site inside it.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther);
    // Renaming needs write permission on the folder, not on the file, so leaving that out makes
    // both renames fail.
    QFile::setPermissions(site(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    m.do_open(site() + "/A.htm");
    ui.answer(Ui::Answer::Yes);
    {
        // Permission bits do not stop root, hence the guard around the command. Its scope ends
        // before the permissions are changed back.
        AsOrdinaryUser user;
        trigger("LowerCaseNames");
    }
    // Without write permission the temporary folder could not be emptied and removed at the end.
    QFile::setPermissions(site(), QFile::permissions(site()) | QFileDevice::WriteOwner);
    ASSERT_EQ(ui.asked.size(), 2);
    const QString denied = std::strerror(EACCES);
    EXPECT_EQ(ui.asked[1].text,
              "These files keep their names:\nA.htm: " + denied + "\nB.GIF: " + denied);
    EXPECT_EQ(names(site()), (QStringList{"A.htm", "B.GIF"}));
    EXPECT_EQ(doc().filename, site() + "/A.htm");
}

} // namespace
