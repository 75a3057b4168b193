/*
 * Drives the Custom Commands dialog and the import and export of its 32 slots through menu items
 * and buttons, and checks the slots, the boxes and the tabs of palette 6 that result. The slots in
 * user_commands are the shared state: the dialog shows one at a time and writes its boxes back
 * when it moves or closes, import fills them line by line, export writes them out, and the palette
 * gets its tabs from the filled ones. Answers to file choosers and questions are set in ui before
 * the trigger or click that asks for them.
 */
#include "MainFixture.h"
#include "services/dialogs/QtUi.h"
#include "shell/HelpViewer.h"
#include "tags/Palette.h"
#include "tags/TabStrip.h"
#include "tags/Tab_dialog.h"
#include "tags/TagsController.h"

#include <QAccessible>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <limits>
#include <sys/stat.h>

namespace {

class CustomCommands : public MainFixture {
protected:
    // The reference is good only until the dialog has closed, after which tab_dialog() gives null;
    // a test that reopens the dialog must call this again.
    Tab_dialog& dialog() {
        trigger("DefComs");
        Tab_dialog* d = main->tags().tab_dialog();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    void fill(Tab_dialog& d, const QString& caption, const QString& command,
              const QString& tooltip) {
        d.V_caption->setText(caption);
        d.V_command->setText(command);
        d.V_tooltip->setText(tooltip);
    }
    // The order here is caption, command, tooltip, as in the dialog and in the file. The brace
    // initialisers of Entry below go caption, tooltip, command instead, and since all three are
    // strings, mixing up the two orders still compiles.
    QStringList slot(int n) {
        const UserCommands::Entry& e = main->tags().user_commands.entries.at(n);
        return {e.caption, e.command, e.tooltip};
    }
    // Each call overwrites the same import.txt and leaves it in place, so a test can load it a
    // second time by another way.
    QString import(const QByteArray& bytes) {
        const QString path = file("import.txt", bytes);
        ui.chooseFile(path);
        trigger("ImportDef");
        return path;
    }
    // Import drops the first line whatever it holds, so a file without a heading would lose the
    // line meant for slot 0.
    static QByteArray header() { return "Caption\tCommand\tToolTip\r\n"; }
};

TEST_F(CustomCommands, TheDialogShowsTheSpecifiedControls) {
    start();
    Tab_dialog& d = dialog();
    EXPECT_EQ(d.windowTitle(), "Custom Commands");
    EXPECT_EQ(d.findChild<QGroupBox*>("Frame1")->title(), "Values");
    const QList<std::pair<const char*, const char*>> texts = {
        {"V_Index", "Index  1"},
        {"Label1", "Caption"},
        {"Label2", "Command"},
        {"Label3", "Tool Tip Text"},
        {"Label4", "Special Chars: ` (reverse asterisk) = Linefeed"},
        {"Label5", "| (vertical bar) = Cursor or selection position"},
    };
    for (const auto& [name, text] : texts) {
        ASSERT_NE(d.findChild<QLabel*>(name), nullptr) << name;
        EXPECT_EQ(d.findChild<QLabel*>(name)->text(), text);
    }
    const QList<std::pair<const char*, const char*>> buttons = {
        {"C_prev", "Previous"},   {"C_next", "Next"},        {"V_delete", "Delete"},
        {"DelAll", "Delete All"}, {"LoadFile", "Load File"}, {"Help", "Help"},
        {"C_close", "Close"}};
    for (const auto& [name, text] : buttons) {
        ASSERT_NE(d.findChild<QPushButton*>(name), nullptr) << name;
        EXPECT_EQ(d.findChild<QPushButton*>(name)->text(), text);
    }
    // Screen readers name each box by its own label.
    const QList<std::pair<const char*, const char*>> boxes = {
        {"V_caption", "Caption"}, {"V_command", "Command"}, {"V_tooltip", "Tool Tip Text"}};
    for (const auto& [name, label] : boxes) {
        auto* box = d.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), label);
    }
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
}

TEST_F(CustomCommands, NextAndPreviousSaveTheSlotAndStopAtTheEnds) {
    start();
    Tab_dialog& d = dialog();
    // Previous on the first slot must stay there and not wrap round to the last.
    d.C_prev->click();
    EXPECT_EQ(d.entry_index, 0);
    fill(d, "Zero", "<0>", "tip 0");
    d.C_next->click();
    EXPECT_EQ(slot(0), QStringList({"Zero", "<0>", "tip 0"}));
    EXPECT_EQ(d.V_Index->text(), "Index  2");
    EXPECT_EQ(d.V_caption->text(), "");
    // These 39 clicks from slot 1 would lead to 40, so they run past the end and must stop at 31,
    // which the label shows as 32 because it counts from one.
    for (int i = 1; i < 40; ++i) {
        d.C_next->click();
    }
    EXPECT_EQ(d.entry_index, 31);
    EXPECT_EQ(d.V_Index->text(), "Index  32");
    fill(d, "Last", "<31>", "");
    // Next cannot move on from the last slot, yet it still saves the boxes and goes on showing the
    // same entry.
    d.C_next->click();
    EXPECT_EQ(d.entry_index, 31);
    EXPECT_EQ(slot(31), QStringList({"Last", "<31>", ""}));
    EXPECT_EQ(d.V_caption->text(), "Last");
    d.C_prev->click();
    EXPECT_EQ(d.entry_index, 30);
}

TEST_F(CustomCommands, AnyStepStopsAtTheFirstOrLastSlot) {
    start();
    Tab_dialog& d = dialog();
    // Each step starts where the one before stopped: 0 + 30 is 30, 30 + 5 is held at 31, 31 - 40
    // at 0, and then comes 7. Adding the largest int to 7 would overflow an int, so the limit
    // cannot be applied to a plain int sum.
    const QList<std::pair<int, int>> steps = {{30, 30},
                                              {5, 31},
                                              {-40, 0},
                                              {7, 7},
                                              {std::numeric_limits<int>::max(), 31},
                                              {std::numeric_limits<int>::min(), 0}};
    for (const auto& [step, slot] : steps) {
        d.incr_test(step);
        EXPECT_EQ(d.entry_index, slot) << step;
        d.setup_view();
    }
    EXPECT_EQ(d.V_Index->text(), "Index  1");
}

TEST_F(CustomCommands, CloseSavesRebuildsThePaletteAndTheNextOpeningStartsAtTheFirstSlot) {
    // The stored caption has to be there before start() for slot 0 to hold it.
    stored("usertabs_ca0", "old");
    Main& m = start();
    trigger("tags(6)");
    ASSERT_TRUE(m.tags().palette(6)->isVisible());
    Tab_dialog& d = dialog();
    d.C_next->click();
    fill(d, "second", "<2>", "two");
    d.C_close->click();
    // Lets pending events run, so that the closing is complete before tab_dialog() is checked.
    QTest::qWait(0);
    EXPECT_EQ(m.tags().tab_dialog(), nullptr);
    EXPECT_EQ(slot(1), QStringList({"second", "<2>", "two"}));
    EXPECT_EQ(m.tags().user_commands.user_tab_count, 2);
    TabStrip& strip = *m.tags().palette(6)->strip();
    // Closing hides the palette that was open and rebuilds its strip; slots 0 and 1 give the two
    // tabs, and each tab carries its command as its tag.
    EXPECT_FALSE(m.tags().palette(6)->isVisible());
    ASSERT_EQ(strip.count(), 2);
    EXPECT_EQ(strip.tabText(1), "second");
    EXPECT_EQ(strip.tabToolTip(1), "two");
    EXPECT_EQ(strip.tag(1), "<2>");
    EXPECT_TRUE(rtb().hasFocus());

    Tab_dialog& again = dialog();
    EXPECT_EQ(again.entry_index, 0);
    EXPECT_EQ(again.V_caption->text(), "old");
    // The close box keeps what was typed, as Close does.
    again.V_caption->setText("renamed");
    again.close();
    EXPECT_EQ(slot(0)[0], "renamed");
}

TEST_F(CustomCommands, DeleteAsksAndEmptiesTheBoxesOrEverySlot) {
    stored("usertabs_ca3", "three");
    stored("usertabs_ca7", "seven");
    Main& m = start();
    Tab_dialog& d = dialog();
    fill(d, "a", "b", "c");
    // Anything but Yes must leave the data alone: No is tried here, Cancel further down with
    // Delete All.
    ui.answer(Ui::Answer::No);
    d.V_delete->click();
    EXPECT_EQ(d.V_caption->text(), "a");
    ui.answer(Ui::Answer::Yes);
    d.V_delete->click();
    EXPECT_EQ(d.V_caption->text() + d.V_command->text() + d.V_tooltip->text(), "");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text, "OK to delete this entry?");
    EXPECT_EQ(ui.asked[1].title, "Delete Data");
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Question);
    EXPECT_EQ(ui.asked[1].buttons, Ui::Buttons::YesNoCancel);

    // Moves to slot 5, so that the return to slot 0 after Delete All can be seen.
    for (int i = 0; i < 5; ++i) {
        d.C_next->click();
    }
    ui.answer(Ui::Answer::Cancel);
    d.DelAll->click();
    EXPECT_EQ(m.tags().user_commands.entries[7].caption, "seven");
    ui.answer(Ui::Answer::Yes);
    d.DelAll->click();
    EXPECT_EQ(ui.asked.last().text, "OK to delete?");
    EXPECT_EQ(ui.asked.last().title, "Delete All Commands");
    EXPECT_EQ(ui.asked.last().buttons, Ui::Buttons::YesNoCancel);
    EXPECT_EQ(d.entry_index, 0);
    EXPECT_EQ(d.V_Index->text(), "Index  1");
    for (int i = 0; i < UserCommands::kSlots; ++i) {
        EXPECT_EQ(slot(i), QStringList({"", "", ""}));
    }
    EXPECT_EQ(m.tags().user_commands.user_tab_count, 0);
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(CustomCommands, HelpOpensItsTopic) {
    Main& m = start();
    // The help file has to be set before the click, because the topic is shown from it.
    m.help_file = TAGSMITH_HELP_FILE;
    dialog().Help->click();
    ASSERT_NE(m.help_viewer(), nullptr);
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic109");
}

TEST_F(CustomCommands, ExportWritesTheHeaderAndAllThirtyTwoSlotsAndImportsBackExactly) {
    Main& m = start();
    m.tags().user_commands.entries[0] = {"Bold", "Bold it", "<B>|</B>"};
    m.tags().user_commands.entries[5] = {"Table", "", "!NewTable"};
    // The tabs inside this tooltip survive the round trip because a line is split at its first two
    // tabs only and the rest is the tooltip. The letters outside ASCII go out as UTF-8.
    m.tags().user_commands.entries[31] = {"Ünïcode €", "tabs\tin\ttip", "<P>`|"};
    const QString path = dir.path() + "/commands.txt";
    // The chosen file already has contents, and the byte comparison below fails if any of them
    // remain.
    file("commands.txt", "old contents that are longer than nothing");
    ui.chooseFile(path);
    trigger("ExportDef");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, ScriptedUi::Question::Kind::SaveFile);
    EXPECT_EQ(ui.asked[0].title, "Save User Definitions");
    EXPECT_EQ(ui.asked[0].request.filter, "Text Files (*.txt)|*.txt|All Files|*.*");
    // The real dialog shows each pattern once.
    EXPECT_EQ(QtUi::nameFilters(ui.asked[0].request.filter),
              QStringList({"Text Files (*.txt)", "All Files (*.*)"}));

    QByteArray expected = header();
    for (int i = 0; i < UserCommands::kSlots; ++i) {
        const UserCommands::Entry& e = m.tags().user_commands.entries[i];
        expected += (e.caption + "\t" + e.command + "\t" + e.tooltip + "\r\n").toUtf8();
    }
    EXPECT_EQ(contents(path), expected);
    // An empty slot is still written, as two tabs. The file holds no slot numbers, so the position
    // of a line is what ties it to its slot.
    EXPECT_TRUE(contents(path).contains("\r\n\t\t\r\n"));

    const auto before = m.tags().user_commands.entries;
    // Fills every slot with other values, so that one the import passed over would show. The lines
    // with two tabs must empty their slots again, which leaves three tabs in use.
    m.tags().user_commands.entries.fill({"x", "y", "z"});
    ui.chooseFile(path);
    trigger("ImportDef");
    EXPECT_EQ(ui.asked.last().title, "Load User Definitions");
    for (int i = 0; i < UserCommands::kSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.tags().user_commands.entries[i].caption, before[i].caption);
        EXPECT_EQ(m.tags().user_commands.entries[i].command, before[i].command);
        EXPECT_EQ(m.tags().user_commands.entries[i].tooltip, before[i].tooltip);
    }
    EXPECT_EQ(m.tags().user_commands.user_tab_count, 3);
}

struct LineCase {
    const char* name;
    QByteArray line;
    QStringList slot;
};

// The caption needs a first tab and the command a second; without its tab a field keeps its old
// value. The tooltip takes what follows the second tab, or the whole line if there are fewer than
// two: A, a tab and B give the caption A, the old command and all of the line as tooltip. An empty
// line changes nothing, whereas two tabs alone empty all three fields.
TEST_F(CustomCommands, ShortLinesKeepTheFieldsWhoseTabIsMissing) {
    const QList<LineCase> cases = {
        {"three fields", "cap\tcom\ttip", {"cap", "com", "tip"}},
        {"one tab", "A\tB", {"A", "old command", "A\tB"}},
        {"no tab", "words only", {"old caption", "old command", "words only"}},
        {"empty line", "", {"old caption", "old command", "old tip"}},
        {"more tabs", "a\tb\tc\td", {"a", "b", "c\td"}},
        {"tabs alone", "\t\t", {"", "", ""}},
    };
    Main& m = start();
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since fields that are kept would otherwise show the result of
        // the case before.
        m.tags().user_commands.entries[0] = {"old caption", "old tip", "old command"};
        m.tags().user_commands.entries[1] = {"next", "next tip", "<n>"};
        import(header() + c.line + "\r\n");
        EXPECT_EQ(slot(0), c.slot);
        // A missing line leaves its slot alone.
        EXPECT_EQ(slot(1), QStringList({"next", "<n>", "next tip"}));
    }
}

TEST_F(CustomCommands, SlotsFiveAndNineMakeTwoTabsInOrder) {
    Main& m = start();
    QByteArray bytes = header();
    for (int i = 0; i < UserCommands::kSlots; ++i) {
        bytes += i == 5 ? "five\t<5>\tFive\n" : i == 9 ? "nine\t<9>\tNine\n" : "\t\t\n";
    }
    // The 32 lines above fill all slots, so this one has no slot to go to and must be left out.
    bytes += "ignored\tafter\tthe 33rd line\n";
    import(bytes);
    trigger("tags(6)");
    // The reference is used again after the second import, so an import has to refill this strip
    // and not put another in its place.
    const TabStrip& strip = *m.tags().palette(6)->strip();
    // Empty slots give no tab, so tab numbers and slot numbers differ: tab 1 is slot 9.
    ASSERT_EQ(strip.count(), 2);
    EXPECT_EQ(strip.tabText(0), "five");
    EXPECT_EQ(strip.tabText(1), "nine");
    EXPECT_EQ(strip.tag(1), "<9>");
    EXPECT_EQ(m.tags().user_commands.user_tab_count, 2);
    QByteArray none = header();
    for (int i = 0; i < UserCommands::kSlots; ++i) {
        none += "\t\t\r\n";
    }
    import(none);
    EXPECT_EQ(strip.count(), 0);
    EXPECT_EQ(m.tags().user_commands.user_tab_count, 0);
}

TEST_F(CustomCommands, ImportSurvivesAnyFileWithoutAWord) {
    Main& m = start();
    QByteArray binary;
    // 37 is odd, so i * 37 modulo 256 runs through all 256 byte values, 16 times in 4096 bytes,
    // with line ends, tabs and zero bytes among them.
    for (int i = 0; i < 4096; ++i) {
        binary += static_cast<char>((i * 37) % 256);
    }
    const QByteArray longLine = QByteArray(3 << 20, 'x');
    // The order matters for the checks below. The second file fills slots 0 and 1, and the later
    // ones have at most one line after their heading, so slot 1 stays "kept" while slot 0 ends up
    // with the last file, where a lone carriage return ends a line.
    const QList<std::pair<const char*, QByteArray>> files = {
        {"binary", binary},
        {"very long first slot", header() + longLine + "\r\nkept\t<k>\tK\r\n"},
        {"very long header", longLine + "\nafter\t<a>\tA"},
        {"header only", header()},
        {"empty", ""},
        {"bare carriage returns", "h\rcr\t<c>\tC\r"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        import(bytes);
    }
    EXPECT_EQ(slot(0), QStringList({"cr", "<c>", "C"}));
    EXPECT_EQ(slot(1)[0], "kept");
    // A missing file and a folder are passed over without a message: the only questions recorded
    // are the file choosers themselves.
    for (const QString& path : {dir.path() + "/missing.txt", dir.path()}) {
        ui.chooseFile(path);
        trigger("ImportDef");
    }
    ui.chooseFile("");
    trigger("ImportDef");
    for (const auto& q : ui.asked) {
        EXPECT_EQ(q.kind, ScriptedUi::Question::Kind::OpenFile);
    }
    EXPECT_EQ(ui.unexpected, 0);
    EXPECT_EQ(slot(0), QStringList({"cr", "<c>", "C"}));
    EXPECT_EQ(m.files_open, 1);
}

TEST_F(CustomCommands, LongImportedFieldsStayWholeInTheDialog) {
    start();
    // Far beyond the 32,767 characters a line edit keeps by default; a page skeleton.
    const QString caption(40000, u'c');
    const QString command = "<Html>`<Body>`" + QString(100000, u'x') + "|`</Body>`</Html>";
    const QString tip(50000, u't');
    import(header() + (caption + "\t" + command + "\t" + tip + "\r\n").toUtf8());
    const QStringList whole = {caption, command, tip};
    Tab_dialog& d = dialog();
    EXPECT_EQ(d.V_caption->text().size(), caption.size());
    EXPECT_EQ(d.V_command->text().size(), command.size());
    EXPECT_EQ(d.V_tooltip->text().size(), tip.size());
    // Moving on and back makes the dialog write the boxes to the slot, so a box that had cut its
    // text would shorten the slot here.
    d.C_next->click();
    d.C_prev->click();
    // Comparing inside EXPECT_TRUE keeps a failure from printing strings of 100,000 characters.
    EXPECT_TRUE(slot(0) == whole);
    d.C_close->click();
    EXPECT_TRUE(slot(0) == whole);
}

TEST_F(CustomCommands, LoadFileReplacesWhatWasTypedWithTheFile) {
    start();
    Tab_dialog& d = dialog();
    d.V_caption->setText("typed, not saved");
    import(header() + "loaded\t<L>\tfrom the file\r\n");
    ui.chooseFile(dir.path() + "/import.txt");
    // import() has already loaded the file through the menu, and the button now reads it again.
    // The typed caption must not be saved afterwards, or it would replace the loaded one in slot
    // 0.
    d.LoadFile->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.V_caption->text(), "loaded");
    EXPECT_EQ(d.V_tooltip->text(), "from the file");
}

TEST_F(CustomCommands, AnExportThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    Main& m = start();
    m.tags().user_commands.entries[0] = {"new", "", "<new>"};
    QDir(dir.path()).mkdir("folder");
    file("folder/kept.txt", "precious");
    // One path is an existing folder and the other lies in folders that do not exist, so neither
    // can be written as a file.
    for (const QString& path : {dir.path() + "/folder", dir.path() + "/no/such/commands.txt"}) {
        ui.chooseFile(path);
        trigger("ExportDef");
    }
    // Each attempt records two entries, the file chooser and then the error, which puts the errors
    // at 1 and 3.
    ASSERT_EQ(ui.asked.size(), 4);
    for (int i : {1, 3}) {
        EXPECT_TRUE(ui.asked[i].text.startsWith("Unable to write "));
        EXPECT_EQ(ui.asked[i].title, "File Error");
        EXPECT_EQ(ui.asked[i].icon, Ui::Icon::Critical);
    }
    // A failed export may leave no temporary file in the folder, and it may not create the missing
    // folders either.
    EXPECT_EQ(QDir(dir.path() + "/folder").entryList(QDir::Files), QStringList({"kept.txt"}));
    EXPECT_EQ(contents(dir.path() + "/folder/kept.txt"), "precious");
    EXPECT_FALSE(QFile::exists(dir.path() + "/no"));
}

TEST_F(CustomCommands, ANamedPipeIsNeitherReadNorReplaced) {
    Main& m = start();
    m.tags().user_commands.entries[0] = {"kept", "", "<kept>"};
    const QStringList kept = slot(0);
    const QString pipe = dir.path() + "/commands.txt";
    // Opening a pipe for reading normally waits until something opens it for writing, which
    // nothing does here, so an import that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ui.chooseFile(pipe);
    trigger("ImportDef");
    ui.chooseFile(pipe);
    trigger("ExportDef");
    // The import records only its file chooser; the export adds its own chooser and the error.
    ASSERT_EQ(ui.asked.size(), 3);
    EXPECT_EQ(ui.asked[2].text, "Unable to write " + pipe + ": It is a named pipe, not a file.");
    EXPECT_EQ(slot(0), kept);
    EXPECT_TRUE(QFileInfo(pipe).exists());
    // The path exists but is no regular file, so the pipe has not been replaced by an exported
    // one.
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

} // namespace
