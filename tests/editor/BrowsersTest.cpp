/*
 * Checks which browser the program picks, which ones it offers, and where it writes the page it
 * hands to them. Browsers builds a small desktop in the test's folder: desktop entries and
 * mimeapps.list files whose programs are scripts that record their arguments, so a launch is
 * judged by what the started program received. The desktop has to be in place before HtmlOpener is
 * asked or the program starts. The parameterized tests take their rows from tables, one for the
 * default browser and one for the preview's place, and the last test checks the classing of single
 * addresses on its own.
 */
#include "MainFixture.h"
#include "preview/PreviewController.h"
#include "preview/RelativeReferences.h"
#include "services/desktop/HtmlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <utility>
#include <vector>

namespace {

// Desktops and installed browsers made in the test's folder: desktop entries whose programs are
// scripts that write their arguments down.
class Browsers : public MainFixture {
protected:
    // Takes the desktop's name out of the environment, so that the session running the tests
    // cannot influence which lists are read, and moves the runtime folder into the test's folder,
    // where the preview tests look for what was written and whether it was removed.
    void SetUp() override {
        MainFixture::SetUp();
        savedPath = qgetenv("PATH");
        qunsetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path() + "/runtime"));
        QDir().mkpath(dir.path() + "/runtime");
        QDir().mkpath(dir.path() + "/bin");
    }
    void TearDown() override {
        MainFixture::TearDown();
        qputenv("PATH", savedPath);
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // A program at bin/name that writes its arguments, each on a line, then "end".
    QString recorder(const QString& name) {
        const QString path =
            file("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" end > '" + dir.path().toUtf8() +
                                    "/" + name.toUtf8() + ".args'\n");
        // A newly written script is not executable by itself, and could not be started as a
        // program.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    QStringList argumentsOf(const QString& name) {
        const QString record = dir.path() + "/" + name + ".args";
        (void)QTest::qWaitFor([&] { return contents(record).endsWith("end\n"); }, 10000);
        QStringList lines = QString::fromUtf8(contents(record)).split('\n');
        return lines.size() > 2 ? lines.mid(0, lines.size() - 2) : QStringList();
    }
    // A desktop entry id in folder (relative to the test's folder) with these extra keys, whose
    // program is a recorder of the same name.
    QString entry(const QString& folder, const QString& id, const QByteArray& name,
                  const QByteArray& keys = "Categories=Network;WebBrowser;\n") {
        // The id also names the script and its record: web.desktop starts bin/web, which writes
        // web.args. The program gets --page and then the address put in for %u, so a launch
        // through an entry shows two arguments. Passing keys replaces the default Categories line
        // instead of adding to it.
        QDir().mkpath(dir.path() + "/" + folder);
        const QString program = recorder(QString(id).remove(".desktop"));
        return file(folder + "/" + id, "[Desktop Entry]\nType=Application\nName=" + name +
                                           "\nExec=" + program.toUtf8() + " --page %u\n" + keys);
    }
    // Writes a file at a path under the test's folder, making the folders on the way. Used for
    // lists, and for entries that must not get the working program that entry gives them.
    void place(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(dir.path() + "/" + path).path());
        file(path, bytes);
    }
    QString openPage(const QByteArray& bytes) {
        QDir().mkpath(dir.path() + "/site");
        const QString page = file("site/page.htm", bytes);
        main->do_open(page);
        return page;
    }

    // PATH as it was before the test, kept as raw bytes so that it goes back unchanged.
    QByteArray savedPath;
};

// One arrangement of lists and the browser that must come out of it. The entries themselves are
// the same for each row.
struct DefaultCase {
    const char* name;
    // Value for XDG_CURRENT_DESKTOP, which may hold several names separated by colons; "" leaves
    // the variable unset.
    const char* desktop;
    // mimeapps.list files: the path under the test's folder, then what it holds.
    std::vector<std::pair<const char*, const char*>> lists;
    // The Name of the entry that is the default, or "" for none.
    const char* found;
};

class DefaultBrowser : public Browsers, public testing::WithParamInterface<DefaultCase> {};

// Two usable entries, a in the user's data folder and b in the system's, stand beside three that
// must never be chosen: one marked hidden, one whose program does not exist and one whose command
// line cannot be read. The row's lists then decide. Asking fromMimeApps leaves the xdg-settings
// tool out of it; registered, tested further down, takes that into account as well.
TEST_P(DefaultBrowser, IsTheOneTheListsNameFirst) {
    const DefaultCase& c = GetParam();
    entry("xdg-data/applications", "a.desktop", "A");
    entry("xdg-dirs/applications", "b.desktop", "B");
    entry("xdg-data/applications", "hidden.desktop", "Hidden", "Hidden=true\n");
    place("xdg-data/applications/broken.desktop",
          "[Desktop Entry]\nType=Application\nName=Broken\nExec=" + dir.path().toUtf8() +
              "/bin/not-there %u\n");
    // The quote in Exec is never closed, so no program can be taken from the line.
    place("xdg-data/applications/noexec.desktop",
          "[Desktop Entry]\nType=Application\nName=No Exec\nExec=\"open quote %u\n");
    if (*c.desktop) {
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
    }
    for (const auto& [path, bytes] : c.lists) {
        place(path, bytes);
    }
    const std::optional<HtmlOpener> opener = HtmlOpener::fromMimeApps();
    // No opener at all is compared as "", which matches the rows that expect none.
    EXPECT_EQ(opener ? opener->name() : QString(), QString(c.found));
}

// Fixes the order of precedence: http before html, the user's lists before the system's,
// configuration folders before data folders, and a desktop's own list before the common one, its
// name in lower case. A default in any list beats an added association, and a removal by the user
// cancels an addition in a system list. In BrokenEntriesSkipped five names are passed over,
// including one with a path in it, before b.desktop is taken. In GarbageLinesIgnored the header
// without its closing bracket opens no group, so a.desktop does not count, while blanks around the
// equals sign do no harm.
INSTANTIATE_TEST_SUITE_P(
    Lists, DefaultBrowser,
    testing::Values(
        DefaultCase{"NothingSet", "", {}, ""},
        DefaultCase{"ConfigHome",
                    "",
                    {{"xdg-config/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=a.desktop\n"}},
                    "A"},
        DefaultCase{"HttpOnly",
                    "",
                    {{"xdg-config/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop;\n"}},
                    "B"},
        DefaultCase{"HttpBeforeHtml",
                    "",
                    {{"xdg-config/mimeapps.list", "[Default Applications]\ntext/html=a.desktop\n"
                                                  "x-scheme-handler/http=b.desktop\n"}},
                    "B"},
        DefaultCase{"HtmlWhenNoHttp",
                    "",
                    {{"xdg-config/mimeapps.list", "[Default Applications]\ntext/html=b.desktop\n"}},
                    "B"},
        DefaultCase{"ConfigDirs",
                    "",
                    {{"xdg-config-dirs/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop\n"}},
                    "B"},
        DefaultCase{"DataHome",
                    "",
                    {{"xdg-data/applications/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop\n"}},
                    "B"},
        DefaultCase{"DataDirs",
                    "",
                    {{"xdg-dirs/applications/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=a.desktop\n"}},
                    "A"},
        DefaultCase{"UserBeforeSystem",
                    "",
                    {{"xdg-config-dirs/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=a.desktop\n"},
                     {"xdg-config/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop\n"}},
                    "B"},
        DefaultCase{"ConfigBeforeData",
                    "",
                    {{"xdg-data/applications/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=a.desktop\n"},
                     {"xdg-config-dirs/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop\n"}},
                    "B"},
        DefaultCase{"DesktopsOwnListWins",
                    "X-Other:Plain",
                    {{"xdg-config/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=a.desktop\n"},
                     {"xdg-config/plain-mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop\n"}},
                    "B"},
        DefaultCase{"FirstDesktopFirst",
                    "X-Other:Plain",
                    {{"xdg-config/x-other-mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=a.desktop\n"},
                     {"xdg-config/plain-mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop\n"}},
                    "A"},
        DefaultCase{"AnotherDesktopsListIsNotRead",
                    "Plain",
                    {{"xdg-config/other-mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=a.desktop\n"}},
                    ""},
        DefaultCase{"AddedWhenNoDefault",
                    "",
                    {{"xdg-config/mimeapps.list",
                      "[Added Associations]\nx-scheme-handler/http=a.desktop;\n"}},
                    "A"},
        DefaultCase{"DefaultAnywhereBeforeAdded",
                    "",
                    {{"xdg-config/mimeapps.list",
                      "[Added Associations]\nx-scheme-handler/http=a.desktop;\n"},
                     {"xdg-dirs/applications/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=b.desktop;\n"}},
                    "B"},
        DefaultCase{"RemovedByTheUser",
                    "",
                    {{"xdg-config/mimeapps.list",
                      "[Removed Associations]\nx-scheme-handler/http=a.desktop;\n"},
                     {"xdg-config-dirs/mimeapps.list",
                      "[Added Associations]\nx-scheme-handler/http=a.desktop;b.desktop;\n"}},
                    "B"},
        DefaultCase{"BrokenEntriesSkipped",
                    "",
                    {{"xdg-config/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=missing.desktop;"
                      "hidden.desktop;broken.desktop;noexec.desktop;../a.desktop;b.desktop\n"}},
                    "B"},
        DefaultCase{"GarbageLinesIgnored",
                    "",
                    {{"xdg-config/mimeapps.list",
                      "\x01\x02\n[Default Applications\nx-scheme-handler/http=a.desktop\n"
                      "[Default Applications]\n=b.desktop\nx-scheme-handler/http = b.desktop\n"}},
                    "B"}),
    [](const testing::TestParamInfo<DefaultCase>& row) { return std::string(row.param.name); });

// The list names a and the tool names b, so the result shows which was believed. The script
// answers only the exact request "get default-web-browser" and prints nothing for another.
TEST_F(Browsers, WhatXdgSettingsNamesComesFirst) {
    entry("xdg-data/applications", "a.desktop", "A");
    entry("xdg-data/applications", "b.desktop", "B");
    place("xdg-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=a.desktop\n");
    const QString tool =
        file("bin/xdg-settings", "#!/bin/sh\n[ \"$1 $2\" = 'get default-web-browser' "
                                 "] && echo b.desktop\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    // The test's folder goes first, so that its tool is found ahead of one installed on the
    // machine.
    qputenv("PATH", QFile::encodeName(dir.path() + "/bin:") + savedPath);
    std::optional<HtmlOpener> opener = HtmlOpener::registered();
    EXPECT_EQ(opener ? opener->name() : QString(), "B");

    // A tool that names nothing usable leaves the choice to the lists.
    file("bin/xdg-settings", "#!/bin/sh\necho 'missing.desktop'\n");
    opener = HtmlOpener::registered();
    EXPECT_EQ(opener ? opener->name() : QString(), "A");
}

// The entry and the list are made before start(), since the menu captions are checked right after
// it. One default fills the first slot only; the second keeps its bare caption.
TEST_F(Browsers, AFirstRunPreviewsInTheDefaultBrowserWithoutAQuestion) {
    entry("xdg-data/applications", "web.desktop", "Web");
    place("xdg-config/mimeapps.list",
          "[Default Applications]\nx-scheme-handler/http=web.desktop\n");
    Main& m = start();
    EXPECT_EQ(m.menu_item("Sel_browser(0)")->text(), "Browser &1: Web");
    EXPECT_EQ(m.menu_item("Setup_Browser(0)")->text(), "Browser &1: Web");
    EXPECT_EQ(m.menu_item("Sel_browser(1)")->text(), "Browser &2");
    openPage("<p>hello</p>");
    trigger("LaunchBrowser");
    const QStringList seen = argumentsOf("web");
    // An ASSERT, because both arguments are read by index below; on failure it prints what was
    // received.
    ASSERT_EQ(seen.size(), 2) << seen.join('|').toStdString();
    EXPECT_EQ(seen[0], "--page");
    // The browser gets a file address, which must lead back to the preview file the program
    // remembers.
    EXPECT_EQ(QUrl(seen[1]).toLocalFile(), m.preview().browser.preview_file);
    EXPECT_TRUE(ui.asked.isEmpty());
}

// Alpha qualifies by its MimeType and Beta by its Categories. The others drop out: Editor has
// neither, Quiet asks not to be displayed, Gone is hidden by the user's entry of the same id, and
// Broken names a program that does not exist. The chosen entry is then followed from the menu
// through the stored setting to the started program.
TEST_F(Browsers, InstalledBrowsersAreOfferedByNameAndTheChosenOneStarts) {
    entry("xdg-dirs/applications", "beta.desktop", "Beta & Co");
    entry("xdg-dirs/applications", "alpha.desktop", "Alpha",
          "MimeType=text/html;x-scheme-handler/https;\n");
    entry("xdg-dirs/applications", "editor.desktop", "Editor", "Categories=Utility;\n");
    entry("xdg-dirs/applications", "quiet.desktop", "Quiet",
          "Categories=WebBrowser;\nNoDisplay=true\n");
    entry("xdg-dirs/applications", "gone.desktop", "Gone");
    // The user's own copy hides the system's entry.
    place("xdg-data/applications/gone.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n");
    place("xdg-dirs/applications/vendor/broken.desktop",
          "[Desktop "
          "Entry]\nType=Application\nName=Broken\nCategories=WebBrowser;\nExec=/nowhere/x\n");
    QStringList names;
    for (const HtmlOpener& opener : HtmlOpener::browsers()) {
        names << opener.name();
    }
    // Beta was made first, so Alpha at the front shows that the list is not in the order of
    // creation.
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta & Co"}));

    Main& m = start();
    ui.pickMenuItem("beta.desktop");
    trigger("Setup_Browser(1)");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Select Browser 2");
    EXPECT_EQ(ui.asked[0].items,
              (QStringList{"alpha.desktop", "beta.desktop", "", "OtherProgram"}));
    // The slot keeps the path of the desktop entry, not of its program, so the entry's own
    // arguments still apply at launch. Slots count from 0, so "Browser 2" is index 1.
    EXPECT_EQ(m.preview().browser.browsers[1], dir.path() + "/xdg-dirs/applications/beta.desktop");
    // A single & in a Qt menu text marks the shortcut letter; the one in the browser's name is
    // doubled so that it shows as a character.
    EXPECT_EQ(m.menu_item("Sel_browser(1)")->text(), "Browser &2: Beta && Co");

    openPage("<p>hello</p>");
    trigger("Sel_browser(1)");
    const QStringList seen = argumentsOf("beta");
    ASSERT_EQ(seen.size(), 2) << seen.join('|').toStdString();
    EXPECT_EQ(seen[0], "--page");
    EXPECT_EQ(ui.asked.size(), 1);

    // Any other program is chosen the classic way and started with the page's address alone.
    const QString hand = recorder("hand");
    ui.pickMenuItem("OtherProgram");
    ui.chooseFile(hand);
    trigger("Setup_Browser(2)");
    EXPECT_EQ(m.preview().browser.browsers[2], hand);
    // A plain program has no Name to show, so the caption uses its file name.
    EXPECT_EQ(m.menu_item("Sel_browser(2)")->text(), "Browser &3: hand");
    trigger("Sel_browser(2)");
    EXPECT_EQ(argumentsOf("hand").size(), 1);

    // A dismissed menu changes nothing.
    ui.pickMenuItem("");
    trigger("Setup_Browser(2)");
    EXPECT_EQ(m.preview().browser.browsers[2], hand);
}

// A page and whether its preview must lie in the page's own folder. Relative addresses are
// resolved from the place of the file shown, so a page that uses them would lose its pictures,
// styles and links elsewhere.
struct PlaceCase {
    const char* name;
    const char* page;
    bool beside;
};

class PreviewPlace : public Browsers, public testing::WithParamInterface<PlaceCase> {};

// Launches the page, finds the preview through the argument the browser received, and checks its
// folder and contents. Closing the program must then remove the preview in either place, along
// with anything made for it in the runtime folder.
TEST_P(PreviewPlace, APageWithoutRelativeReferencesIsWrittenOutsideTheSite) {
    const PlaceCase& c = GetParam();
    Main& m = start();
    // A bare program instead of a desktop entry, so the address is the only argument.
    m.preview().browser.browsers[0] = recorder("plain");
    openPage(c.page);
    trigger("LaunchBrowser");
    const QStringList seen = argumentsOf("plain");
    ASSERT_EQ(seen.size(), 1);
    const QString page = m.preview().browser.preview_file;
    EXPECT_EQ(QUrl(seen[0]).toLocalFile(), page);
    EXPECT_EQ(contents(page), QByteArray(c.page));
    const QString folder = QFileInfo(page).path();
    if (c.beside) {
        EXPECT_EQ(folder, dir.path() + "/site");
    } else {
        // The preview has a folder of its own directly under the runtime folder: runtime/x/page,
        // not runtime/page.
        EXPECT_EQ(QFileInfo(folder).path(), dir.path() + "/runtime");
        // Other users may neither list nor enter that folder. Permissions of 0700 leave nothing
        // under this mask, while 0755 would leave all four bits.
        EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther | QFileDevice::ExeGroup),
                  QFileDevice::Permissions());
        // Hidden files count too: the site must hold nothing but the page itself.
        EXPECT_EQ(QDir(dir.path() + "/site").entryList(QDir::Files | QDir::Hidden),
                  QStringList{"page.htm"});
    }
    doc().datachanged = false;
    m.close();
    EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(QDir(dir.path() + "/runtime")
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// One relative reference is enough to keep the preview beside the page, wherever it stands: in
// RelativeSrcsetCandidate the first candidate is absolute and the second decides. AbsoluteOnly
// gathers the forms that must not count, namely a full address, a path from the root, a fragment,
// a mail address and inline data.
INSTANTIATE_TEST_SUITE_P(
    Pages, PreviewPlace,
    testing::Values(
        PlaceCase{"NoReferences", "<p>hello</p>", false},
        PlaceCase{"AbsoluteOnly",
                  "<a href=\"https://example.org/\">x</a><img src=/pic.png><a href='#top'>t</a>"
                  "<a href=\"mailto:a@example.org\">m</a><style>p{background:url(data:x)}</style>",
                  false},
        PlaceCase{"RelativeLink", "<a href=\"other.htm\">x</a>", true},
        PlaceCase{"RelativePictureUnquoted", "<IMG SRC=pic.png>", true},
        PlaceCase{"RelativeStyleUrl", "<style>body{background:url( 'b.png' )}</style>", true},
        PlaceCase{"RelativeImport", "<style>@import \"site.css\";</style>", true},
        PlaceCase{"RelativeSrcsetCandidate", "<img srcset=\"/a.png 1x, b.png 2x\">", true}),
    [](const testing::TestParamInfo<PlaceCase>& row) { return std::string(row.param.name); });

struct ReferenceCase {
    const char* value;
    bool relative;
};

TEST(RelativeReferences, TellsRelativeAddressesFromAbsoluteOnes) {
    const std::vector<ReferenceCase> rows{{"pic.png", true},
                                          {"../up.htm", true},
                                          {"./a", true},
                                          {"a/b:c", true},
                                          {"1http://x", true},
                                          {"https://x.org", false},
                                          {"/root", false},
                                          {"//host/p", false},
                                          {"#frag", false},
                                          {"", false},
                                          {"  ", false},
                                          {"C:\\x", false},
                                          {"javascript:void(0)", false}};
    for (const ReferenceCase& row : rows) {
        // Prints the address with a failure, since all rows share one test.
        EXPECT_EQ(RelativeReferences::relative(QString::fromLatin1(row.value)), row.relative)
            << row.value;
    }
}

} // namespace
