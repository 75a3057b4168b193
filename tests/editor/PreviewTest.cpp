#include "FileConditions.h"
#include "MainFixture.h"
#include "preview/PreviewController.h"
#include "preview/PreviewPage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstring>

namespace {

// A Windows-1252 page with CR LF breaks: what the browser is given must be these bytes, not
// UTF-8 with line feeds. Its picture's relative address keeps its preview beside it.
const QByteArray kPage = "<p>caf\xE9</p>\r\n<p>two <img src=\"two.png\"></p>\r\n";

class Preview : public MainFixture {
protected:
    // A browser that writes down its working folder, each argument on a line of its own and
    // the number of arguments, then "end".
    QString fakeBrowser(const QString& name = "browser") {
        record = dir.path() + "/" + name + ".record";
        const QString path = file(name, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' "
                                        "\"$a\"; done; echo \"$#\"; echo end; } > '" +
                                            record.toUtf8() + "'\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    // The browser's record: working folder, arguments, count; empty when it never ran. A
    // browser that was started is waited for.
    QStringList recorded(bool started = true) {
        if (started) {
            (void)QTest::qWaitFor([&] { return contents(record).endsWith("end\n"); }, 10000);
        }
        QStringList lines = QString::fromUtf8(contents(record)).split('\n');
        return lines.size() > 2 ? lines.mid(0, lines.size() - 2) : QStringList();
    }
    // Opens a copy of kPage in folder (made if need be) and types an unsaved edit at its start.
    QString openEdited(const QString& folder) {
        QDir().mkpath(folder);
        const QString page = folder + "/page.htm";
        QFile f(page);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPage);
        f.close();
        main->do_open(page);
        rtb().setSelStart(0);
        type("X");
        return page;
    }
    // A program at bin/name that writes down TAGSMITH_PROBE, then each argument on a line of
    // its own, then "end", and leaves with what the shell commands exit run.
    QString probeBrowser(const QString& name, const QByteArray& exit = "exit 0") {
        QDir().mkpath(dir.path() + "/bin");
        record = dir.path() + "/bin/" + name + ".record";
        const QString path =
            file("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$TAGSMITH_PROBE\" \"$@\" end > '" +
                                    record.toUtf8() + "'\n" + exit + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    // The probe browser's record without its "end"; empty when it never ran.
    QStringList probed() {
        (void)QTest::qWaitFor([&] { return contents(record).endsWith("end\n"); }, 10000);
        const QStringList lines = QString::fromUtf8(contents(record)).split('\n');
        return lines.size() > 2 ? lines.mid(0, lines.size() - 2) : QStringList();
    }
    // Makes the desktop's default browser for HTML pages the entry web.desktop with these keys.
    QString defaultEntry(const QByteArray& keys) {
        QDir().mkpath(dir.path() + "/xdg-config");
        QDir().mkpath(dir.path() + "/xdg-data/applications");
        file("xdg-config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop;\n");
        return file("xdg-data/applications/web.desktop",
                    "[Desktop Entry]\nType=Application\nName=Web\n" + keys + "\n");
    }
    QStringList tempPages(const QString& folder) {
        return QDir(folder).entryList({"~temp*"}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString record;
};

struct FolderCase {
    const char* name;
    const char* folder;
};

class PreviewFolder : public Preview, public testing::WithParamInterface<FolderCase> {};

TEST_P(PreviewFolder, TheBrowserGetsOneArgumentTheEncodedUrlAndTheDocumentsFolder) {
    Main& m = start();
    m.preview().browser.browsers[0] = fakeBrowser();
    const QString folder = dir.path() + "/" + QString::fromUtf8(GetParam().folder);
    openEdited(folder);
    trigger("LaunchBrowser");

    const QString page = folder + "/~temp0.htm";
    const QStringList seen = recorded();
    ASSERT_EQ(seen.size(), 3) << seen.join('|').toStdString();
    EXPECT_EQ(QFileInfo(seen[0]).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
    EXPECT_TRUE(seen[1].startsWith("file:///")) << seen[1].toStdString();
    EXPECT_EQ(QUrl(seen[1]).toLocalFile(), page);
    EXPECT_EQ(seen[2], "1");
    // The unsaved edit is in the page, in the document's own encoding and line breaks.
    EXPECT_EQ(contents(page), "X" + kPage);
    EXPECT_EQ(contents(folder + "/page.htm"), kPage);
    EXPECT_TRUE(doc().datachanged);
    EXPECT_EQ(m.preview().browser.preview_file, page);
    EXPECT_EQ(m.restore_me, 1);
    EXPECT_TRUE(ui.asked.isEmpty());
    // Nothing in the folder's name was run.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/pwned"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/pwned"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, PreviewFolder,
    testing::Values(FolderCase{"Plain", "site"},
                    FolderCase{"Awkward",
                               "my \"web\" 'site'; $(touch pwned) `touch pwned` #1 %20"}),
    [](const testing::TestParamInfo<FolderCase>& row) { return std::string(row.param.name); });

TEST_F(Preview, TheNameIsReusedAndAForeignTemporaryPageIsLeftAlone) {
    Main& m = start();
    m.preview().browser.browsers[0] = fakeBrowser();
    const QString folder = dir.path() + "/site";
    openEdited(folder);
    trigger("LaunchBrowser");
    EXPECT_EQ(tempPages(folder), QStringList{"~temp0.htm"});
    type("Y");
    trigger("LaunchBrowser");
    EXPECT_EQ(tempPages(folder), QStringList{"~temp0.htm"});
    EXPECT_EQ(contents(folder + "/~temp0.htm"), "XY" + kPage);

    // A ~temp0.htm the editor did not make is someone else's.
    QFile::remove(folder + "/~temp0.htm");
    m.preview().browser.preview_file.clear();
    file("site/~temp0.htm", "theirs");
    trigger("LaunchBrowser");
    EXPECT_EQ(m.preview().browser.preview_file, folder + "/~temp1.htm");
    trigger("LaunchBrowser");
    EXPECT_EQ(tempPages(folder), (QStringList{"~temp0.htm", "~temp1.htm"}));
    EXPECT_EQ(contents(folder + "/~temp0.htm"), "theirs");
}

TEST_F(Preview, ANeverSavedDocumentIsWrittenInTheCurrentFolder) {
    Main& m = start();
    m.preview().browser.browsers[0] = fakeBrowser();
    const QString folder = dir.path() + "/cwd";
    QDir().mkpath(folder);
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    type("<a href=next.htm>new</a>");
    m.toolbar_click("Preview");
    const QStringList seen = recorded();
    QDir::setCurrent(before);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(QFileInfo(seen[0]).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
    EXPECT_EQ(contents(folder + "/~temp0.htm"), "<a href=next.htm>new</a>");
}

TEST_F(Preview, ThePageIsDeletedAtShutdown) {
    Main& m = start();
    m.preview().browser.browsers[0] = fakeBrowser();
    openEdited(dir.path() + "/site");
    trigger("LaunchBrowser");
    const QString page = m.preview().browser.preview_file;
    ASSERT_TRUE(QFileInfo::exists(page));
    doc().datachanged = false;
    m.close();
    EXPECT_FALSE(QFileInfo::exists(page));
}

TEST_F(Preview, IdentifyBrowserChoosesTheSlotsProgram) {
    Main& m = start();
    m.preview().browser.browsers[2] = "/opt/old/browser";
    ui.chooseFile("/opt/new/browser");
    trigger("Setup_Browser(2)");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].request.title, "Select Browser 3");
    EXPECT_EQ(ui.asked[0].request.filter, "Executable Files|+x|All Files|*");
    EXPECT_EQ(ui.asked[0].request.initialDir, "/opt/old");
    EXPECT_EQ(ui.asked[0].request.fileName, "browser");
    EXPECT_EQ(m.preview().browser.browsers[2], "/opt/new/browser");
    ui.chooseFile("");
    trigger("Setup_Browser(2)");
    EXPECT_EQ(m.preview().browser.browsers[2], "/opt/new/browser");
    EXPECT_EQ(m.preview().browser.browseridx, 0);
}

// The flows when the current slot holds no usable browser.
struct SlotCase {
    const char* name;
    // What the slot holds: "" empty, "text" a file that cannot be run, "gone" a deleted program.
    const char* slot;
    // Answers to the question, in order; the chooser then picks the fake browser when choose.
    std::vector<Ui::Answer> answers;
    bool choose;
    // Titles of the questions asked, in order ("chooser" for the file chooser).
    std::vector<const char*> asked;
    bool launched;
};

class PreviewSlot : public Preview, public testing::WithParamInterface<SlotCase> {};

TEST_P(PreviewSlot, AMissingBrowserIsAskedFor) {
    const SlotCase& c = GetParam();
    Main& m = start();
    const QString browser = fakeBrowser();
    const QString slot = QString::fromLatin1(c.slot);
    m.preview().browser.browsers[0] = slot == "text"   ? file("notes.txt", "not a program")
                                      : slot == "gone" ? dir.path() + "/deleted-browser"
                                                       : QString();
    const QString folder = dir.path() + "/site";
    openEdited(folder);
    for (Ui::Answer a : c.answers) {
        ui.answer(a);
    }
    ui.chooseFile(c.choose ? browser : QString());
    trigger("LaunchBrowser");

    std::vector<std::string> titles;
    for (const auto& q : ui.asked) {
        titles.push_back(q.kind == ScriptedUi::Question::Kind::OpenFile ? "chooser"
                                                                        : q.title.toStdString());
    }
    EXPECT_EQ(titles, std::vector<std::string>(c.asked.begin(), c.asked.end()));
    if (!ui.asked.isEmpty()) {
        EXPECT_EQ(ui.asked[0].text, "Tagsmith has been unable to locate a browser.\n"
                                    "Please select a browser for previewing your Web page");
        EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Warning);
        EXPECT_EQ(ui.asked[0].buttons, Ui::Buttons::OkCancel);
    }
    if (titles.size() == 3) {
        EXPECT_EQ(ui.asked[2].text, "No Browser Selected");
        EXPECT_EQ(ui.asked[2].icon, Ui::Icon::Critical);
    }
    EXPECT_EQ(!recorded(c.launched).isEmpty(), c.launched);
    EXPECT_EQ(tempPages(folder).size(), c.launched ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, PreviewSlot,
    testing::Values(
        SlotCase{
            "CancelEndsQuietly", "", {Ui::Answer::Cancel}, false, {"No Browser Selected"}, false},
        SlotCase{"OkWithoutAChoiceIsAPreviewError",
                 "",
                 {Ui::Answer::Ok},
                 false,
                 {"No Browser Selected", "chooser", "Preview Error"},
                 false},
        SlotCase{"OkWithAChoiceLaunches",
                 "",
                 {Ui::Answer::Ok},
                 true,
                 {"No Browser Selected", "chooser"},
                 true},
        SlotCase{"AFileThatCannotRunIsNoBrowser",
                 "text",
                 {Ui::Answer::Cancel},
                 false,
                 {"No Browser Selected"},
                 false},
        SlotCase{"ADeletedProgramIsNoBrowser",
                 "gone",
                 {Ui::Answer::Ok},
                 true,
                 {"No Browser Selected", "chooser"},
                 true}),
    [](const testing::TestParamInfo<SlotCase>& row) { return std::string(row.param.name); });

TEST_F(Preview, SelectAndLaunchAnEmptySlotChoosesFirstAndKeepsTheNewSlot) {
    Main& m = start();
    openEdited(dir.path() + "/site");
    ui.chooseFile("");
    ui.answer(Ui::Answer::Cancel);
    trigger("Sel_browser(3)");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[0].request.title, "Select Browser 4");
    EXPECT_EQ(ui.asked[1].title, "No Browser Selected");
    EXPECT_EQ(m.preview().browser.browseridx, 3);
    EXPECT_TRUE(m.menu_item("Sel_browser(3)")->isChecked());
    EXPECT_FALSE(m.menu_item("Sel_browser(0)")->isChecked());

    // A slot that holds a browser previews at once.
    m.preview().browser.browsers[1] = fakeBrowser();
    trigger("Sel_browser(1)");
    EXPECT_EQ(m.preview().browser.browseridx, 1);
    EXPECT_EQ(recorded().size(), 3);
    EXPECT_EQ(ui.asked.size(), 2);
}

TEST_F(Preview, APageThatCannotBeWrittenIsToldAndNothingIsLeft) {
    Main& m = start();
    m.preview().browser.browsers[0] = fakeBrowser();
    const QString folder = dir.path() + "/site";
    openEdited(folder);
    rtb().setSelStart(0);
    m.process_tag(QString(100000, QLatin1Char('x')));
    {
        DiskFullAfter disk(64 * 1024);
        trigger("LaunchBrowser");
    }
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Preview Error");
    EXPECT_EQ(ui.asked[0].text, "Unable to write the preview page " + folder + "/~temp0.htm:\n" +
                                    std::strerror(EFBIG));
    EXPECT_TRUE(tempPages(folder).isEmpty());
    EXPECT_TRUE(m.preview().browser.preview_file.isEmpty());

    // A folder that takes no new file.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    {
        AsOrdinaryUser user;
        trigger("LaunchBrowser");
    }
    QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner);
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text, "Unable to write the preview page " + folder + "/~temp0.htm:\n" +
                                    std::strerror(EACCES));
    EXPECT_TRUE(tempPages(folder).isEmpty());
    EXPECT_TRUE(recorded(false).isEmpty());
}

// The desktop's default browser starts the way its desktop entry's Exec line says.
struct EntryCase {
    const char* name;
    // The entry's keys. @WEB@ stands for the path of bin/web, @SPACED@ for that of bin/my web.
    const char* keys;
    // The program the first slot takes: "@WEB@", "@SPACED@" or one to find on PATH.
    const char* program;
    // What the browser writes down: TAGSMITH_PROBE, then its arguments. @PAGE@ stands for the
    // page's path, @URL@ for its URL and @ENTRY@ for the desktop entry's path.
    std::vector<const char*> seen;
};

class PreviewEntry : public Preview, public testing::WithParamInterface<EntryCase> {};

TEST_P(PreviewEntry, TheDesktopsBrowserGetsItsOwnArgumentsAndThePage) {
    const EntryCase& c = GetParam();
    const QString web = probeBrowser("web");
    const QString spaced = probeBrowser("my web");
    const auto filled = [&](QString text) {
        return text.replace("@SPACED@", spaced).replace("@WEB@", web);
    };
    const QString entry = defaultEntry(filled(c.keys).toUtf8());
    Main& m = start();
    const QString program = filled(c.program);
    EXPECT_EQ(m.preview().browser.browsers[0],
              program.startsWith('/') ? program : QStandardPaths::findExecutable(program));
    record = dir.path() +
             (QString(c.keys).contains("@SPACED@") ? "/bin/my web.record" : "/bin/web.record");
    const QString folder = dir.path() + "/site";
    openEdited(folder);
    trigger("LaunchBrowser");

    const QString page = folder + "/~temp0.htm";
    QStringList expected;
    for (const char* line : c.seen) {
        expected << QString(line)
                        .replace("@PAGE@", page)
                        .replace("@URL@", PreviewPage::url(page))
                        .replace("@ENTRY@", entry);
    }
    EXPECT_EQ(probed(), expected);
    EXPECT_TRUE(ui.asked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ExecLines, PreviewEntry,
    testing::Values(EntryCase{"EnvPrefix",
                              "Exec=env TAGSMITH_PROBE=packaged @WEB@ %u",
                              "@WEB@",
                              {"packaged", "@URL@"}},
                    EntryCase{"EnvWithOptionsOfItsOwnRunsAsWritten",
                              "Exec=env -u NOTHING TAGSMITH_PROBE=kept @WEB@ --new %u",
                              "env",
                              {"kept", "--new", "@URL@"}},
                    EntryCase{
                        "SandboxLauncherKeepsTheUrlsPlace",
                        "Exec=@WEB@ run --branch=stable org.example.Web @@u %U @@",
                        "@WEB@",
                        {"", "run", "--branch=stable", "org.example.Web", "@@u", "@URL@", "@@"}},
                    EntryCase{"QuotedProgramAndEscapes",
                              "Exec=\"@SPACED@\" --title=\"A \\\\\"quoted\\\\\" \\\\\\\\ "
                              "\\\\$HOME\"\\s%f",
                              "@SPACED@",
                              {"", "--title=A \"quoted\" \\ $HOME", "@PAGE@"}},
                    EntryCase{"FieldCodesOfTheEntry",
                              "Icon=web\nExec=@WEB@ %i %c %k %%u --url=%u %d",
                              "@WEB@",
                              {"", "--icon", "web", "Web", "@ENTRY@", "%u", "--url=@URL@"}},
                    EntryCase{"NoFieldCodeTakesTheUrlLast",
                              "Exec=@WEB@ --private",
                              "@WEB@",
                              {"", "--private", "@URL@"}}),
    [](const testing::TestParamInfo<EntryCase>& row) { return std::string(row.param.name); });

// A browser that ends with a failure right after its start showed nothing: the user is told,
// after the preview has returned.
struct GiveUpCase {
    const char* name;
    // How the browser leaves; "env" makes the slot env itself, which takes the URL for the
    // program it is to run.
    const char* exit;
    // What the user is told after "Unable to start the browser <program>:", or "" for nothing.
    const char* told;
};

class PreviewGiveUp : public Preview, public testing::WithParamInterface<GiveUpCase> {};

TEST_P(PreviewGiveUp, ABrowserThatEndsAtOnceWithAFailureIsTold) {
    const GiveUpCase& c = GetParam();
    Main& m = start();
    const QString marker = dir.path() + "/ended";
    const QString program = QString(c.exit) == "env"
                                ? QStandardPaths::findExecutable("env")
                                : probeBrowser("web", "touch '" + marker.toUtf8() + "'\n" + c.exit);
    m.preview().browser.browsers[0] = program;
    openEdited(dir.path() + "/site");
    trigger("LaunchBrowser");
    EXPECT_TRUE(ui.asked.isEmpty());
    EXPECT_EQ(m.restore_me, 1);
    if (QString(c.told).isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 10000));
        QTest::qWait(300);
        EXPECT_TRUE(ui.asked.isEmpty());
        EXPECT_EQ(m.restore_me, 1);
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.asked.isEmpty(); }, 10000));
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Preview Error");
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Critical);
    EXPECT_EQ(ui.asked[0].text, "Unable to start the browser " + program + ":\n" + c.told);
    EXPECT_EQ(m.restore_me, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PreviewGiveUp,
    testing::Values(
        GiveUpCase{"ExitStatus", "exit 3", "It ended at once with exit status 3."},
        GiveUpCase{"Signal", "kill -TERM $$", "It ended at once on signal 15 (Terminated)."},
        GiveUpCase{"EnvGivenOnlyTheUrl", "env", "It ended at once with exit status 127."},
        GiveUpCase{"HandedToARunningBrowser", "exit 0", ""}),
    [](const testing::TestParamInfo<GiveUpCase>& row) { return std::string(row.param.name); });

TEST_F(Preview, ABrowserThatCannotStartIsToldWithTheSystemsReason) {
    Main& m = start();
    // Marked as a program, but neither a program nor a script.
    const QString broken = file("broken-browser", "\x01\x02garbage");
    QFile::setPermissions(broken, QFile::permissions(broken) | QFileDevice::ExeOwner);
    m.preview().browser.browsers[0] = broken;
    const QString folder = dir.path() + "/site";
    openEdited(folder);
    trigger("LaunchBrowser");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Preview Error");
    EXPECT_TRUE(ui.asked[0].text.startsWith("Unable to start the browser " + broken + ":\n"))
        << ui.asked[0].text.toStdString();
    EXPECT_TRUE(ui.asked[0].text.contains(std::strerror(ENOEXEC)))
        << ui.asked[0].text.toStdString();
    EXPECT_TRUE(tempPages(folder).isEmpty());
    EXPECT_TRUE(m.preview().browser.preview_file.isEmpty());
    EXPECT_EQ(m.restore_me, 0);
}

} // namespace
