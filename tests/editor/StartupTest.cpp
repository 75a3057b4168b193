/*
 * Tests how the program starts, what it keeps from one run to the next and how it ends. Most tests
 * put settings and files in place with stored() and file(), then call start() and look at the
 * window. Those steps have to come first, as the window takes its values while it starts. Tests of
 * what is kept close the window and read the settings with storedValue(), or start a second window
 * on them. Saved window places, command lines and program options are tables of rows, and the
 * options are put to the built program in a process of its own.
 */
#include "MainFixture.h"
#include "documents/DocumentsController.h"
#include "documents/UndoController.h"
#include "generators/GeneratorsController.h"
#include "preview/PreviewController.h"
#include "search/Find_dialog.h"
#include "search/SearchController.h"
#include "services/windows/Twips.h"
#include "shell/MainPlace.h"
#include "tags/Tab_dialog.h"
#include "tags/TagsController.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTimer>

namespace {

using Startup = MainFixture;

TEST_F(Startup, FirstRunTakesEveryDefaultAndOpensDocument1) {
    Main& m = start();
    // Nothing was stored before start(), so the values below are those used when a setting is
    // missing.
    EXPECT_EQ(m.generators().bgr_bc, 0xFFFFFF);
    EXPECT_EQ(m.generators().bgr_tc, 0);
    EXPECT_EQ(m.generators().bgr_lc, 0xFF0000);
    EXPECT_EQ(m.generators().bgr_al, 0x0000FF);
    EXPECT_EQ(m.generators().bgr_vl, 0xFF00FF);
    EXPECT_EQ(m.generators().TableRows, 4);
    EXPECT_EQ(m.generators().TableCols, 4);
    EXPECT_EQ(m.def_font.family(), "Courier New");
    EXPECT_EQ(m.def_font.pointSizeF(), 10.0);
    EXPECT_FALSE(m.def_font.bold() || m.def_font.italic() || m.def_font.underline() ||
                 m.def_font.strikeOut());
    EXPECT_EQ(m.documents_controller().filteridx, 1);
    EXPECT_TRUE(m.undo_controller().undo_ok);
    EXPECT_TRUE(m.menu_item("Set_Undo")->isChecked());
    EXPECT_EQ(m.documents_controller().initdir, "\\");
    EXPECT_EQ(m.recent.recent_count, 0);
    // The recent list is empty, and filediv(0) is hidden with it.
    EXPECT_FALSE(m.menu_item("filediv(0)")->isVisible());
    EXPECT_TRUE(m.menu_item("Sel_browser(0)")->isChecked());
    ASSERT_EQ(m.files_open, 1);
    EXPECT_EQ(caption(), "document1");
    EXPECT_EQ(m.status_panel(1)->text(), "Line 1");
}

TEST_F(Startup, FindAndReplaceAreMadeOnceTheWindowIsDrawn) {
    Main& m = start();
    // Looks for both dialogs by object name among the window's direct children, which tells
    // whether they exist without asking the search controller for them.
    const auto made = [&] {
        return m.findChild<QWidget*>("Find_dialog", Qt::FindDirectChildrenOnly) &&
               m.findChild<QWidget*>("Replace_dialog", Qt::FindDirectChildrenOnly);
    };
    // Made after the window's first frame, before the user can ask for them.
    EXPECT_TRUE(QTest::qWaitFor(made, 2000));
    trigger("Find");
    EXPECT_TRUE(m.search().find_dialog()->isVisible());
}

TEST_F(Startup, EmptyBrowserSlotsTakeTheDesktopsHtmlOpener) {
    QDir().mkpath(dir.path() + "/xdg-config");
    QDir().mkpath(dir.path() + "/xdg-data/applications");
    // The default for text/html names web.desktop, and the Exec line of that entry leads to the
    // program. Both files are there before start(), as the browser slots are filled while the
    // window starts.
    file("xdg-config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop;\n");
    // An entry whose program is not there is passed over: the program is a real one.
    const QString program = file("web-browser", "#!/bin/sh\n");
    // The permission to execute is added to those the file already has, so that the entry names
    // something that can be run.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    file("xdg-data/applications/web.desktop",
         "[Desktop Entry]\nType=Application\nName=Web\nExec=" + program.toUtf8() + " --new %u\n");
    // Slot 3 is chosen but nothing is stored in it, so the choice falls back to slot 0, the one
    // filled from the desktop.
    stored("browseridx", "3");
    Main& m = start();
    // The slot takes the program's path alone: --new and %u from the Exec line are left off.
    EXPECT_EQ(m.preview().browser.browsers[0], program);
    EXPECT_EQ(m.preview().browser.browseridx, 0);
    EXPECT_TRUE(m.menu_item("Sel_browser(0)")->isChecked());
}

TEST_F(Startup, WithoutNewDocAtStartupTheMenusAreInTheirNoDocumentState) {
    stored("NewDocAtStartup", "False");
    Main& m = start();
    EXPECT_EQ(m.files_open, 0);
    // With no document open, the main window itself is the current form.
    EXPECT_EQ(m.current_form, &m);
    for (const char* item : {"Save", "SaveAs", "PrintDoc", "Import", "Cut", "Find", "Cascade",
                             "LaunchBrowser", "CrossRef", "InsDateTime", "Undo", "Redo"}) {
        EXPECT_FALSE(enabled(item)) << item;
    }
    // Close is among the items that stay enabled although there is no document to close.
    for (const char* item : {"New", "Openf", "Close", "Exit", "ExportDef", "OpenDragDrop", "Font",
                             "Set_Undo", "tags(6)", "HelpTopics", "About"}) {
        EXPECT_TRUE(enabled(item)) << item;
    }
    // Buttons count from 1, and of these sixteen the first two work without a document.
    for (int b = 1; b <= 16; ++b) {
        EXPECT_EQ(m.toolbar_button(b)->isEnabled(), b <= 2) << b;
    }
    EXPECT_FALSE(m.menu_item("NewDocAtStartup")->isChecked());
}

TEST_F(Startup, ClosingTheLastDocumentAndActivatingAgainMakesANewOne) {
    Main& m = start();
    m.do_close();
    EXPECT_EQ(m.files_open, 0);
    // Called directly, in place of a real activation by the window system. The numbering goes on
    // from the documents made before, so the new one is document2 although document1 is gone.
    m.on_activate();
    ASSERT_EQ(m.files_open, 1);
    EXPECT_EQ(caption(), "document2");
}

TEST_F(Startup, SettingsSurviveARunAndAreWrittenAsText) {
    {
        // The reference lives in a block of its own because main.reset() destroys the window it
        // refers to.
        Main& m = start();
        m.generators().bgr_bc = 0x123456;
        m.generators().TableRows = 7;
        m.def_font.setPointSizeF(10.5);
        m.def_font.setBold(true);
        m.toggle_new_doc_at_startup();
        m.tags().user_commands.entries[31].caption = "Mine";
        m.close();
        // With the first window destroyed, the values seen after the second start() can come from
        // the stored settings and not from the old window.
        main.reset();
    }
    // Truth values are stored as the words True and False, with a capital letter.
    EXPECT_EQ(storedValue("NewDocAtStartup").toString(), "False");
    EXPECT_EQ(storedValue("undo_ok").toString(), "True");
    EXPECT_EQ(storedValue("fontsize").toString(), "10.5");
    // Colours are stored as decimal numbers: 0x123456 is written as 1193046.
    EXPECT_EQ(storedValue("defbakcol").toString(), QString::number(0x123456));
    EXPECT_EQ(storedValue("recent8").toString(), "");
    EXPECT_EQ(storedValue("usertabs_ca31").toString(), "Mine");
    Main& again = start();
    EXPECT_EQ(again.generators().bgr_bc, 0x123456);
    EXPECT_EQ(again.generators().TableRows, 7);
    EXPECT_TRUE(again.def_font.bold());
    EXPECT_FALSE(again.new_doc_at_startup);
    // Slot 31 is filled and the slots below it are empty, so the count is that of the filled slots
    // and not the highest number in use.
    EXPECT_EQ(again.tags().user_commands.user_tab_count, 1);
}

TEST_F(Startup, ShutdownUnloadsHiddenWindowsToo) {
    Main& m = start();
    m.tags().show_tab_dialog();
    // QPointer turns null when the dialog is deleted, which the last line relies on; a plain
    // pointer would be left dangling.
    QPointer<Tab_dialog> dialog = m.tags().tab_dialog();
    QTest::keyClicks(dialog->findChild<QWidget*>("V_caption"), "Kept");
    // A window kept hidden between uses still runs its unload: the dialog keeps its slot.
    dialog->hide();
    // No button of the dialog was pressed, so it is the closing of the main window that makes it
    // store the typed caption.
    m.close();
    EXPECT_EQ(storedValue("usertabs_ca0").toString(), "Kept");
    // The dialog's deletion is put off to the event loop, and none runs here, so the waiting
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(Startup, ExitClosesTheWayClosingTheWindowDoes) {
    Main& m = start();
    // Typing changes the document, so that leaving the program has something to ask about.
    QTest::keyClicks(&rtb(), "typed");
    // The family shows whether the settings were written: its key is missing after Cancel and
    // holds Other after No.
    m.def_font.setFamily("Other");
    // Cancel at the question about the changed document keeps the program running.
    ui.answer(Ui::Answer::Cancel);
    trigger("Exit");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].buttons, Ui::Buttons::YesNoCancel);
    EXPECT_FALSE(m.exited());
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.documents().size(), 1);
    EXPECT_FALSE(storedValue("fontname").isValid());
    // No discards it, and the session's settings are written as on closing the window.
    ui.answer(Ui::Answer::No);
    trigger("Exit");
    EXPECT_TRUE(m.exited());
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(storedValue("fontname").toString(), "Other");
    // The window's place and the documents' maximised state come back after an Exit too.
    EXPECT_TRUE(storedValue("mainwidth").isValid());
    EXPECT_EQ(storedValue("childmaximized").toString(), "True");
    // Exit left the application quitting, which ends every event loop at once; a run of the
    // application's own loop clears that for the tests that follow (real dialogs need loops).
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // Returns when the timer set just before it fires; without that timer nothing here would end
    // this loop.
    QCoreApplication::exec();
}

TEST_F(Startup, StoredTextsAreReadTheOldWayAndNonsenseFallsBackToDefaults) {
    // Truth values are read loosely: 0 and "false" in any letter case are false, and -1 is true.
    stored("NewDocAtStartup", "0");
    stored("undo_ok", "fAlSe");
    stored("fontbold", "-1");
    // A number has to be one to its last character and within range: "many" and 70000 both give
    // the default 4, and "12x" gives the default 0, not the 12 it starts with.
    stored("tablerows", "many");
    stored("tablecols", "70000");
    stored("deftxtcol", "12x");
    // 9 is no usable choice and gives slot 0, yet the path stored for slot 2 is still taken: one
    // bad value does not spoil those beside it.
    stored("browseridx", "9");
    stored("browser2", "/usr/bin/web");
    Main& m = start();
    EXPECT_FALSE(m.new_doc_at_startup);
    EXPECT_FALSE(m.undo_controller().undo_ok);
    EXPECT_TRUE(m.def_font.bold());
    EXPECT_EQ(m.generators().TableRows, 4);
    EXPECT_EQ(m.generators().TableCols, 4);
    EXPECT_EQ(m.generators().bgr_tc, 0);
    EXPECT_EQ(m.preview().browser.browseridx, 0);
    EXPECT_EQ(m.preview().browser.browsers[2], "/usr/bin/web");
}

TEST_F(Startup, TheMainWindowOpensWhereItWasLeftMaximisedOrNot) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Counted from the corner of the available area, so that a panel along the screen's edge does
    // not get in the way of the window.
    const QRect place(screen.left() + 40, screen.top() + 90, 500, 300);
    {
        Main& m = start();
        m.setGeometry(place);
        // Pending events are worked off first, so that the new geometry has arrived before close()
        // stores it.
        QApplication::processEvents();
        m.close();
        main.reset();
    }
    // Places are stored in twips, so the expected number goes through the conversion from pixels
    // too.
    EXPECT_EQ(storedValue("mainleft").toInt(), Twips::fromPixelsX(place.left()));
    EXPECT_EQ(storedValue("mainmaximized").toString(), "False");
    {
        Main& m = start();
        EXPECT_EQ(m.geometry(), place);
        EXPECT_FALSE(m.isMaximized());
        m.showMaximized();
        QApplication::processEvents();
        m.close();
        main.reset();
    }
    EXPECT_EQ(storedValue("mainmaximized").toString(), "True");
    // The width stored from a maximised window is still that of its normal place. This is what
    // lets showNormal() bring the window back there in the third run.
    EXPECT_EQ(storedValue("mainwidth").toInt(), Twips::fromPixelsX(place.width()));
    Main& m = start();
    EXPECT_TRUE(m.isMaximized());
    m.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(m.geometry(), place);
}

struct PlaceCase {
    const char* name;
    QRect place;
    bool reachable;
};

class SavedPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(SavedPlace, IsKeptWhileItsTopEdgeCanBeTakenHoldOf) {
    // Two screens side by side, the first with a panel along its top.
    const QList<QRect> screens{QRect(0, 30, 1400, 870), QRect(1400, 0, 1024, 768)};
    EXPECT_EQ(MainPlace::reachable(GetParam().place, screens), GetParam().reachable);
}

// What counts is how much of the top edge lies on a screen. From x 2300 the second screen still
// shows 124 pixels of it, which is enough; from 2390 it shows 34, which is not. A window at y 0 on
// the first screen has its top edge above y 30 and counts as lost, though most of it could be
// seen. At y 780 the second screen has already ended.
INSTANTIATE_TEST_SUITE_P(
    Places, SavedPlace,
    testing::Values(PlaceCase{"OnTheFirstScreen", QRect(100, 100, 800, 500), true},
                    PlaceCase{"OnTheSecondScreen", QRect(1600, 50, 600, 400), true},
                    PlaceCase{"MostlyOffTheRightEdge", QRect(2300, 100, 800, 500), true},
                    PlaceCase{"OffTheRightEdge", QRect(2390, 100, 800, 500), false},
                    PlaceCase{"TitleBarUnderThePanel", QRect(100, 0, 800, 500), false},
                    PlaceCase{"BelowTheSecondScreen", QRect(1500, 780, 600, 400), false},
                    PlaceCase{"FarAway", QRect(-6000, -6000, 400, 300), false},
                    PlaceCase{"NoSize", QRect(100, 100, 0, 0), false}),
    [](const testing::TestParamInfo<PlaceCase>& row) { return std::string(row.param.name); });

struct CommandLineCase {
    const char* name;
    const char* line;
    QStringList opened;    // file names, in order
    // The default lets rows that expect no message leave this out.
    QStringList told = {}; // the messages shown, DIR standing for the folder
};

// MainFixture already brings GoogleTest's Test class with it, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class CommandLine : public MainFixture, public testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, OpensEachNamedFileInOrder) {
    QDir().mkpath(dir.path() + "/my pages");
    file("my pages/a.htm", "A");
    file("b.htm", "B");
    file("c.htm", "C");
    file("c.txt", "T");
    // Brackets in a real file name, to show that they are taken literally.
    file("[x].htm", "X");
    // Keeps document1 away, which would otherwise stand among the opened files compared below.
    stored("NewDocAtStartup", "False");
    Main& m = start();
    const QString cwd = QDir::currentPath();
    // Bare names are looked up from the current folder, which belongs to the whole process. It is
    // put back right after the call, before anything is checked, so that later tests do not start
    // from here.
    QDir::setCurrent(dir.path());
    // The folder's path is known only when the test runs, so the rows write DIR for it. It is put
    // in here and turned back into DIR in the messages below.
    m.parse_command_line(QString(GetParam().line).replace("DIR", dir.path()));
    QDir::setCurrent(cwd);
    QStringList opened;
    for (Child* doc : m.documents()) {
        // The one added is the slash after the folder: DIR/my pages/a.htm becomes my pages/a.htm.
        opened << doc->filename.mid(dir.path().size() + 1);
    }
    EXPECT_EQ(opened, GetParam().opened);
    QStringList told;
    for (const ScriptedUi::Question& q : ui.asked) {
        EXPECT_EQ(q.title, "File Error");
        told << QString(q.text).replace(dir.path(), "DIR");
    }
    EXPECT_EQ(told, GetParam().told);
}

// Matches come in the order of their names, so [x].htm stands before b.htm. The pattern ?.* wants
// one character before the dot: it finds b.htm, c.htm and c.txt but not [x].htm, and nothing
// inside my pages, as patterns do not descend into folders. A quote may open within a word, so
// DIR/my" pages/a.htm" is one name. Two blanks in a row make no empty name. A pattern without a
// match is passed over silently, while a plain name without a file is told.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    testing::Values(CommandLineCase{"QuotedPathThenBareName",
                                    "\"DIR/my pages/a.htm\" b.htm",
                                    {"my pages/a.htm", "b.htm"}},
                    CommandLineCase{"Wildcard", "*.htm", {"[x].htm", "b.htm", "c.htm"}},
                    CommandLineCase{"QuestionMark", "?.*", {"b.htm", "c.htm", "c.txt"}},
                    CommandLineCase{"BracketsAreNotWildcards", "[x].htm", {"[x].htm"}},
                    CommandLineCase{"OpeningQuoteKeepsWhatCameBefore",
                                    "DIR/my\" pages/a.htm\"",
                                    {"my pages/a.htm"}},
                    CommandLineCase{"PatternMatchingNothingOpensNothing", "none*.htm", {}},
                    CommandLineCase{"MissingNameIsTold",
                                    "missing.htm  b.htm",
                                    {"b.htm"},
                                    {"DIR/missing.htm does not exist"}},
                    CommandLineCase{"CaseMatters", "B.HTM", {}, {"DIR/B.HTM does not exist"}},
                    CommandLineCase{"FolderIsTold",
                                    "\"my pages\" \"DIR/my pages/\"",
                                    {},
                                    {"DIR/my pages is a folder", "DIR/my pages is a folder"}},
                    CommandLineCase{"PatternsMatchNoFolders", "my*", {}}),
    [](const testing::TestParamInfo<CommandLineCase>& row) { return std::string(row.param.name); });

TEST_F(Startup, AFolderOrAMissingNameOnTheCommandLineIsToldAndDocument1StillOpens) {
    QDir().mkpath(dir.path() + "/pages");
    // The arguments are opened during start(), so the messages are there when it returns, in the
    // order of the arguments. Neither gave a document, so document1 is made as in a start without
    // arguments.
    Main& m = start({dir.path() + "/pages", dir.path() + "/gone.htm"});
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[0].text, dir.path() + "/pages is a folder");
    EXPECT_EQ(ui.asked[1].text, dir.path() + "/gone.htm does not exist");
    EXPECT_EQ(ui.asked[1].title, "File Error");
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Information);
    EXPECT_EQ(m.files_open, 1);
    EXPECT_EQ(caption(), "document1");
}

TEST_F(Startup, CommandLineArgumentsAreOpenedBeforeTheRecentListIsShown) {
    const QString a = file("a.htm", "A");
    stored("recent0", "/x/one.htm");
    stored("recent1", a);
    // The stored list is one.htm, then a. Opening a puts it in front and moves both down by one,
    // so that a stands at 0 and again at 2.
    Main& m = start({a});
    EXPECT_EQ(m.recent.recent_files[0], a);
    EXPECT_EQ(m.recent.recent_files[1], "/x/one.htm");
    EXPECT_EQ(m.recent.recent_files[2], a);
    // The file from the command line is the only document: no empty document1 is opened beside it.
    EXPECT_EQ(m.files_open, 1);
}

// tagsmith --help and --version answer on standard output and end: no window, and so no display
// to show one on, and nothing handed to a window that runs already.
struct OptionCase {
    const char* name;
    const char* option;
};

// What the program prints for option, after it ended by itself with exit status 0 and nothing on
// its error output; runtime is the folder in which a running window would be found.
QString answer(const QString& option, const QString& runtime) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without the display variables the program has no screen to reach, so an attempt to open a
    // window would show in its exit status or on its error output.
    for (const char* name :
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "TAGSMITH_NEW_WINDOW"}) {
        env.remove(name);
    }
    env.insert("XDG_RUNTIME_DIR", runtime);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAGSMITH_PROGRAM), {option});
    // ASSERT would return without a value, which a function that returns a QString does not allow,
    // so failures are only noted. The limit of 20 seconds keeps a program that does not end from
    // holding up the tests.
    EXPECT_TRUE(p.waitForFinished(20000));
    // Checked beside the exit code, as that code means nothing after a crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError().toStdString(), "");
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ProgramOption : public MainFixture, public testing::WithParamInterface<OptionCase> {};

TEST_P(ProgramOption, TheUsageNamesEveryOptionAndTheWildcards) {
    const QString usage = answer(GetParam().option, dir.path());
    EXPECT_TRUE(usage.startsWith("Usage: tagsmith [--new-window] [FILE]...\n"))
        << usage.toStdString();
    EXPECT_TRUE(usage.contains("wildcards\n* and ?")) << usage.toStdString();

    // The options the usage lists are those the manual page describes.
    QSet<QString> listed;
    // Takes the option column of a usage line: two blanks, options parted by a comma and a blank,
    // then two blanks before the description. A line that begins with "  -h, --help  " gives both
    // -h and --help.
    static const QRegularExpression optionLine("^  (-[^ ]*(?:, -[^ ]*)*)  ",
                                               QRegularExpression::MultilineOption);
    for (const auto& m : optionLine.globalMatch(usage)) {
        for (const QString& o : m.captured(1).split(", ")) {
            listed << o;
        }
    }
    QFile page(QStringLiteral(TAGSMITH_MANUAL_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString troff = QString::fromUtf8(page.readAll());
    // The first section() keeps what follows the heading, the second cuts it at the next one.
    // Without the heading the result is empty, and the comparison at the end fails.
    const QString options = troff.section(".SH OPTIONS\n", 1).section("\n.SH ", 0, 0);
    QSet<QString> described;
    // An option's entry is a .TP line followed by a .B or .BR line, whose text is captured.
    static const QRegularExpression tag("\\.TP\n\\.BR? (.*)\n");
    for (const auto& m : tag.globalMatch(options)) {
        // Undoes the troff spelling: .BR \-h ", " \-\-help loses its quotes and backslashes,
        // splits at the comma into "-h " and " --help", and is trimmed below.
        for (const QString& o : m.captured(1).remove('"').replace("\\-", "-").split(", ")) {
            described << o.trimmed();
        }
    }
    // The set is spelled out so that usage and manual page cannot both lack an option and still
    // agree. A new option has to be added in all three places.
    EXPECT_EQ(listed, (QSet<QString>{"--new-window", "-h", "--help", "--version"}));
    EXPECT_EQ(described, listed);
}

INSTANTIATE_TEST_SUITE_P(Help, ProgramOption,
                         testing::Values(OptionCase{"Long", "--help"}, OptionCase{"Short", "-h"}),
                         [](const testing::TestParamInfo<OptionCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(Startup, TheVersionIsPrintedWithoutAWindow) {
    // The whole output is compared, line end included, so a new version number has to be changed
    // here as well.
    EXPECT_EQ(answer("--version", dir.path()), "Tagsmith 2.0\n");
}

} // namespace
