#include "MainFixture.h"
#include "documents/DocumentsController.h"
#include "documents/PathNames.h"
#include "services/windows/Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <sys/stat.h>

namespace {

using Documents = MainFixture;

TEST_F(Documents, TypingMarksTheCaptionAndTheLineFollowsTheCaret) {
    Main& m = start();
    EXPECT_EQ(caption(), "document1");
    type("<p>");
    EXPECT_EQ(caption(), "document1 (Changed)");
    EXPECT_TRUE(doc().datachanged);
    // Eleven breaks after the typed line put the caret on the twelfth.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(&rtb(), Qt::Key_Return);
    }
    EXPECT_EQ(m.status_panel(1)->text(), "Line 12");
    // Moving the caret without an edit has to refresh the panel too.
    rtb().setSelStart(0);
    EXPECT_EQ(m.status_panel(1)->text(), "Line 1");
}

// A page opened, from the command line or the menu, is unchanged once it is on the screen,
// coloured and drawn: nothing but an edit marks it.
TEST_F(Documents, APageOpenedIsUnchangedOnceItIsDrawn) {
    const QString path = file("page.htm", "<p>hello</p>\n<b>bold</b>\n");
    Main& m = start({path});
    QTest::qWait(50);
    rtb().viewport()->repaint();
    EXPECT_EQ(caption(), path);
    // The main window's title names the maximised document as the document's own does.
    EXPECT_EQ(m.windowTitle(), "Tagsmith - [" + path + "]");
    m.do_open(file("other.htm", "<i>other</i>\r\n"));
    QTest::qWait(50);
    rtb().viewport()->repaint();
    EXPECT_EQ(caption(), dir.path() + "/other.htm");
    EXPECT_EQ(m.windowTitle(), "Tagsmith - [" + dir.path() + "/other.htm]");
    EXPECT_FALSE(doc().datachanged);
}

TEST_F(Documents, TheLineIsTheCaretsOwnAtALinesEndAndOnEmptyLines) {
    Main& m = start();
    // "ab", two empty lines, "cd", with the file's CR LF breaks.
    m.do_open(file("lines.htm", "ab\r\n\r\n\r\ncd"));
    // A CR LF pair takes one position in the control: "ab" is 0 to 2, the empty lines start at 3
    // and 4, and "cd" runs from 5 to 7.
    const struct {
        const char* where;
        int position;
        const char* shown;
    } rows[] = {
        {"start of the first line", 0, "Line 1"}, {"end of the first line", 2, "Line 1"},
        {"first empty line", 3, "Line 2"},        {"second empty line", 4, "Line 3"},
        {"start of the last line", 5, "Line 4"},  {"end of the text", 7, "Line 4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        rtb().setSelStart(row.position);
        EXPECT_EQ(m.status_panel(1)->text(), row.shown);
    }
}

TEST_F(Documents, TheColumnCountsCharactersFromTheLinesStartATabAsOne) {
    // Must be stored before start() reads it. The opened file is then the sole document, so
    // closing it at the end leaves none and the column panel has to go blank.
    stored("NewDocAtStartup", "False");
    Main& m = start();
    // "ab", then a tab, "x", an e with an acute accent and "y", with the file's CR LF breaks.
    m.do_open(file("columns.htm", "ab\r\n\tx\xC3\xA9y\r\n"));
    // The column is the caret's position less the line's start, plus one. The second line starts
    // at 3, so position 6, after the tab, "x" and the accented letter, gives 6 - 3 + 1 = 4. The
    // letter is two bytes in the file but one character here.
    const struct {
        const char* where;
        int position;
        const char* line;
        const char* column;
    } rows[] = {
        {"start of the text", 0, "Line 1", "Col 1"},
        {"end of the first line", 2, "Line 1", "Col 3"},
        {"start of the second line", 3, "Line 2", "Col 1"},
        {"after the tab", 4, "Line 2", "Col 2"},
        {"after the accented letter", 6, "Line 2", "Col 4"},
        {"end of the second line", 7, "Line 2", "Col 5"},
        {"the empty last line", 8, "Line 3", "Col 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        rtb().setSelStart(row.position);
        EXPECT_EQ(m.status_panel(1)->text(), row.line);
        EXPECT_EQ(m.status_panel(7)->text(), row.column);
    }
    // The caret is still on the empty last line from the final row, so two characters take it from
    // column 1 to 3.
    type("zz");
    EXPECT_EQ(m.status_panel(7)->text(), "Col 3");
    ui.answer(Ui::Answer::No);
    trigger("Close");
    EXPECT_EQ(m.status_panel(7)->text(), "");
}

TEST_F(Documents, GoToLinePutsTheCaretAtTheStartOfTheLineNamedInView) {
    Main& m = start();
    EXPECT_EQ(m.menu_item("GoToLine")->text(), "&Go to Line");
    QStringList lines;
    for (int i = 1; i <= 400; ++i) {
        lines << "line " + QString::number(i);
    }
    rtb().setText(lines.join('\n'));
    rtb().setSelStart(rtb().document()->findBlockByNumber(9).position() + 3);
    ui.typeNumber(300);
    QTest::keyClick(&rtb(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, ScriptedUi::Question::Kind::Number);
    EXPECT_EQ(ui.asked[0].title, "Go to Line");
    // The items are the value offered, the lowest and the highest line allowed.
    EXPECT_EQ(ui.asked[0].items, (QStringList{"10", "1", "400"}));
    EXPECT_EQ(rtb().selStart(), rtb().document()->findBlockByNumber(299).position());
    EXPECT_EQ(rtb().selLength(), 0);
    EXPECT_EQ(m.status_panel(1)->text(), "Line 300");
    EXPECT_EQ(m.status_panel(7)->text(), "Col 1");
    EXPECT_TRUE(rtb().viewport()->rect().contains(rtb().cursorRect()));
    EXPECT_EQ(QApplication::focusWidget(), &rtb());
}

TEST_F(Documents, GoToLineMovesNothingWhenNoLineIsTaken) {
    Main& m = start();
    rtb().setText("a\nb\nc");
    // Position 3 is the break after "b", so the selection covers just that break; a cancelled jump
    // must keep both caret and selection.
    rtb().setSelStart(3);
    rtb().setSelLength(1);
    // The box refuses 0 and 4; the user then cancels.
    ui.typeNumber(0);
    ui.typeNumber(4);
    ui.typeNumber(std::nullopt);
    trigger("GoToLine");
    EXPECT_EQ(rtb().selStart(), 3);
    EXPECT_EQ(rtb().selLength(), 1);
    EXPECT_EQ(ui.unexpected, 0);
    ui.answer(Ui::Answer::No);
    trigger("Close");
    EXPECT_EQ(m.files_open, 0);
    // The command needs a document, so it is disabled once the last one is closed.
    EXPECT_FALSE(enabled("GoToLine"));
}

TEST_F(Documents, AnOpenedPageIsLaidOutOnceAndWrapsAtItsMargin) {
    Main& m = start();
    QByteArray page;
    for (int i = 0; i < 400; ++i) {
        page += "<p>A line of the page that is long enough to wrap at the margin of the "
                "document window, row " +
                QByteArray::number(i) + "</p>\r\n";
    }
    m.do_open(file("long.htm", page));
    // Every line laid out again shows as an update of the whole document.
    int relaidOut = 0;
    QObject::connect(rtb().document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                     &rtb(), [&](const QRectF& r) { relaidOut += r.height() >= 1e8 ? 1 : 0; });
    // The vertical scroll bar comes now, taking its room from the margin.
    QApplication::processEvents();
    rtb().viewport()->repaint();
    EXPECT_TRUE(rtb().verticalScrollBar()->isVisible());
#ifndef TAGSMITH_PUBLIC_QT
    // On Qt's public API alone each line's colours are told to the layout, which answers every
    // one with an update of the whole view, though it lays out that line alone.
    EXPECT_EQ(relaidOut, 0);
#endif
    const int wrap = Twips::toPixelsX(rtb().rightMargin());
    EXPECT_EQ(rtb().viewport()->width(), wrap);
    // Lines still wrap where the margin is, and wrap again when the window is made narrower.
    EXPECT_GT(rtb().document()->firstBlock().layout()->lineCount(), 1);
    doc().parentWidget()->resize(doc().parentWidget()->width() - 100,
                                 doc().parentWidget()->height());
    QApplication::processEvents();
    EXPECT_EQ(rtb().viewport()->width(), Twips::toPixelsX(rtb().rightMargin()));
    EXPECT_LT(rtb().viewport()->width(), wrap);
    EXPECT_GE(relaidOut, 1);
}

TEST_F(Documents, NumbersContinueAcrossOpenedFiles) {
    Main& m = start();
    m.do_open(file("a.htm", "A"));
    m.do_open(file("b.htm", "B"));
    trigger("New");
    // The start-up document has number 1 and the two files used up 2 and 3, although their
    // captions show paths.
    EXPECT_EQ(caption(), "document4");
}

TEST_F(Documents, OpeningAnOpenFileAgainIsRefusedWhateverTheCase) {
    Main& m = start();
    const QString path = file("index.html", "x");
    m.do_open(path);
    const QString upper = path.left(path.size() - 10) + "INDEX.HTML";
    m.do_open(upper);
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, "File " + upper + " already open.");
    EXPECT_EQ(ui.asked[0].title, "Tagsmith");
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Information);
    EXPECT_EQ(m.files_open, 2);
}

TEST_F(Documents, AFileThatCannotBeReadIsReportedAndItsWindowRemoved) {
    Main& m = start();
    const QString missing = dir.path() + "/gone.htm";
    ui.chooseFile(missing, 1);
    trigger("Openf");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text, "Unable to open " + missing + ":\nNo such file or directory");
    EXPECT_EQ(ui.asked[1].title, "File Error");
    EXPECT_EQ(m.files_open, 1);
    EXPECT_EQ(m.documents_controller().initdir, dir.path());
    trigger("New");
    EXPECT_EQ(caption(), "document3");
}

enum class Thing { Missing, Folder, Pipe, Device };

// `reason` is the text expected after the path in the error message, and `name` becomes part of
// the test's name.
struct NotAFileCase {
    const char* name;
    Thing thing;
    const char* reason;
};

// Only regular files are opened: a pipe would wait for a writer for ever, a device such as
// /dev/zero would be read until memory runs out.
class NotAFile : public MainFixture, public testing::WithParamInterface<NotAFileCase> {
protected:
    // Puts the wanted kind of thing at a fixed path in the test's folder and returns the path.
    // Missing creates nothing there, and Device returns a device the system already has, since
    // making one takes special rights.
    QString make(Thing thing) {
        const QString path = dir.path() + "/thing.htm";
        switch (thing) {
        case Thing::Missing:
            break;
        case Thing::Folder:
            EXPECT_TRUE(QDir().mkdir(path));
            break;
        case Thing::Pipe:
            // Mode 0600 lets the owner read and write, so the refusal cannot come from missing
            // permissions.
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Thing::Device:
            return QStringLiteral("/dev/null");
        }
        return path;
    }
};

TEST_P(NotAFile, IsRefusedWithItsReasonAndNoWindowStays) {
    Main& m = start();
    const QString path = make(GetParam().thing);
    ui.chooseFile(path);
    trigger("Openf");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text, "Unable to open " + path + ":\n" + GetParam().reason);
    EXPECT_EQ(ui.asked[1].title, "File Error");
    EXPECT_EQ(m.files_open, 1);
    // A refused path must not reach the top of the recent list, where it would be offered again.
    EXPECT_NE(m.recent.recent_files[0], path);
}

INSTANTIATE_TEST_SUITE_P(
    Things, NotAFile,
    testing::Values(NotAFileCase{"Missing", Thing::Missing, "No such file or directory"},
                    NotAFileCase{"Folder", Thing::Folder, "It is a folder, not a file."},
                    NotAFileCase{"NamedPipe", Thing::Pipe, "It is a named pipe, not a file."},
                    NotAFileCase{"Device", Thing::Device, "It is a device, not a file."}),
    [](const testing::TestParamInfo<NotAFileCase>& row) { return std::string(row.param.name); });

TEST_F(Documents, APipeNamedOnTheCommandLineOrInTheRecentListIsRefusedWithoutWaiting) {
    const QString pipe = dir.path() + "/feed.htm";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    stored("recent0", pipe);
    // Opening a pipe for reading blocks until a writer comes, so if the check were lost the test
    // would hang here and not fail.
    Main& m = start({pipe});
    const QString refusal = "Unable to open " + pipe + ":\nIt is a named pipe, not a file.";
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, refusal);
    trigger("filelist(0)");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text, refusal);
    EXPECT_EQ(m.files_open, 1); // the blank document of the start-up
}

TEST_F(Documents, TheOpenDialogRemembersFolderAndFilterButOtherWaysDoNot) {
    Main& m = start();
    const QString txt = file("notes.txt", "n");
    ui.chooseFile(txt, 4);
    trigger("Openf");
    const auto& request = ui.asked[0].request;
    EXPECT_EQ(request.title, "Open File");
    EXPECT_EQ(request.filter, PathNames::kFilter);
    EXPECT_EQ(request.initialDir, "/");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(m.documents_controller().initdir, dir.path());
    EXPECT_EQ(m.documents_controller().filteridx, 3);
    QDir().mkpath(dir.path() + "/other");
    m.do_open(file("other/page.htm", "p"));
    EXPECT_EQ(m.documents_controller().initdir, dir.path());
    EXPECT_EQ(m.documents_controller().filteridx, 3);
    ui.chooseFile(QString());
    trigger("Openf");
    EXPECT_EQ(ui.asked.last().request.initialDir, dir.path());
    EXPECT_EQ(ui.asked.last().request.filterIndex, 3);
    EXPECT_EQ(m.files_open, 3);
}

TEST_F(Documents, TheCloseQuestionSavesDiscardsOrKeeps) {
    Main& m = start();
    const QString path = file("a.htm", "old");
    m.do_open(path);
    type("new ");
    ui.answer(Ui::Answer::Cancel);
    trigger("Close");
    EXPECT_EQ(m.files_open, 2);
    EXPECT_EQ(ui.asked[0].text, "Data in " + path + " has changed. Save it?");
    EXPECT_EQ(ui.asked[0].title, path + " (Changed)");
    EXPECT_EQ(ui.asked[0].buttons, Ui::Buttons::YesNoCancel);
    ui.answer(Ui::Answer::Yes);
    trigger("Close");
    EXPECT_EQ(m.files_open, 1);
    // The caret stood at the start of the opened file, so the typed text comes before the old.
    EXPECT_EQ(contents(path), "new old");
    // With the file closed, the start-up document is current again and takes the typing.
    type("x");
    ui.answer(Ui::Answer::No);
    trigger("Close");
    EXPECT_EQ(m.files_open, 0);
    EXPECT_EQ(m.status_panel(1)->text(), "");
    EXPECT_FALSE(enabled("Save"));
    // With no document left, the main window itself takes the place of the current form.
    EXPECT_EQ(m.current_form, &m);
}

TEST_F(Documents, AnsweringYesForANewDocumentAndCancellingTheSaveDialogKeepsIt) {
    Main& m = start();
    type("text");
    // Two answers are needed: Yes to the question about saving, then an empty name for the save
    // dialog that follows because the document has no file yet.
    ui.answer(Ui::Answer::Yes);
    ui.chooseFile(QString());
    trigger("Close");
    EXPECT_EQ(m.files_open, 1);
    EXPECT_EQ(ui.asked[1].kind, ScriptedUi::Question::Kind::SaveFile);
    EXPECT_EQ(ui.asked[1].request.fileName, "document1");
    EXPECT_EQ(rtb().text(), "text");
}

TEST_F(Documents, AWindowOnItsWayOutNeverBecomesTheCurrentDocumentAgain) {
    Main& m = start();
    Child* staying = m.current_child();
    m.do_new(1);
    Child* closing = m.current_child();
    // `closing` is still used below, so unload() may take the window out of use but not delete it
    // at once.
    closing->unload();
    ASSERT_EQ(m.current_form, staying);
    // A conversion that ran in it hands its control the focus back, or the workspace activates
    // it, before it is gone.
    emit closing->RTB1->gotFocus();
    closing->on_activate();
    emit closing->RTB1->middleClick(0);
    EXPECT_EQ(m.current_form, staying);
    EXPECT_EQ(m.current_child(), staying);
}

TEST_F(Documents, ClosingAnUnchangedDocumentAsksNothing) {
    Main& m = start();
    m.do_close();
    EXPECT_EQ(m.files_open, 0);
    EXPECT_TRUE(ui.asked.isEmpty());
    // Closing with no document open must do nothing, and the count must not fall below 0.
    m.do_close();
    EXPECT_EQ(m.files_open, 0);
}

TEST_F(Documents, ShutdownStopsAtTheFirstRefusalAndKeepsEveryDocument) {
    Main& m = start();
    type("one");
    trigger("New");
    type("two");
    // No for one document and Cancel for the other: the whole shutdown is called off, and the
    // document already answered with No stays open as well.
    ui.answer(Ui::Answer::No);
    ui.answer(Ui::Answer::Cancel);
    EXPECT_FALSE(m.close());
    EXPECT_EQ(m.files_open, 2);
    // Settings are written only when the shutdown goes through, so nothing is stored yet.
    EXPECT_FALSE(storedValue("fontname").isValid());
    ui.answer(Ui::Answer::No);
    ui.answer(Ui::Answer::No);
    EXPECT_TRUE(m.close());
    EXPECT_EQ(storedValue("fontname").toString(), "Courier New");
}

// `path`, `name` and `filter` are the results expected from get_path, strip_path and
// get_filterindex for `s`.
struct PathCase {
    const char* s;
    const char* path;
    const char* name;
    int filter;
};

TEST(PathNames, FolderPartNamePartAndFilter) {
    // A string whose only slash comes first, or that has none, is returned whole as its path, as
    // "/a.html" shows. A trailing slash gives an empty name. Extensions are matched by case:
    // "notes.txt" gives 3 but "NOTES.TXT" gives 4, as the empty string does.
    const PathCase cases[] = {
        {"/pages/a.htm", "/pages", "a.htm", 4},
        {"/a.html", "/a.html", "a.html", 1},
        {"a.cgi", "a.cgi", "a.cgi", 2},
        {"/x/y/", "/x/y", "", 4},
        {"/x/notes.txt", "/x", "notes.txt", 3},
        {"/x/NOTES.TXT", "/x", "NOTES.TXT", 4},
        {"", "", "", 4},
        {"/x/a.shtml", "/x", "a.shtml", 1},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(PathNames::get_path(c.s), c.path) << c.s;
        EXPECT_EQ(PathNames::strip_path(c.s), c.name) << c.s;
        EXPECT_EQ(PathNames::get_filterindex(c.s), c.filter) << c.s;
    }
}

} // namespace

namespace {

// What a screen reader is told about the document windows: every one that can be seen is
// showing, and the one in front is the active one, whichever it is.
TEST_F(Documents, EveryDocumentWindowInSightIsShowingToAssistiveTechnology) {
    const QStringList names = {file("one.htm", "1"), file("two.htm", "2"), file("three.htm", "3")};
    Main& m = start(names);
    ASSERT_EQ(m.documents().size(), 3);
    // A window the user has made small: the cascaded document windows reach past its edges.
    m.resize(420, 360);
    auto* window = m.findChild<QMenu*>(QStringLiteral("Window"));
    ASSERT_NE(window, nullptr);
    // Sent by hand so that the menu brings its list of windows up to date without being popped up.
    emit window->aboutToShow();
    QAction* second = nullptr;
    for (QAction* item : window->actions()) {
        // The entries are numbered from 1 with the digit as shortcut, so "&2 " is the second
        // document, at index 1 in documents().
        if (item->text().startsWith(QStringLiteral("&2 "))) {
            second = item;
        }
    }
    ASSERT_NE(second, nullptr);
    second->trigger();
    QApplication::processEvents();
    const QList<QMdiSubWindow*> subs = m.mdi()->subWindowList();
    ASSERT_EQ(subs.size(), 3);
    for (QMdiSubWindow* sub : subs) {
        SCOPED_TRACE(sub->windowTitle().toStdString());
        // Qt owns the interface and keeps it in its cache, so it is not deleted here.
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(sub);
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->text(QAccessible::Name), sub->windowTitle());
        EXPECT_FALSE(told->state().invisible);
        // Parts of the cascaded windows lie outside the small main window, yet none may be
        // reported as off screen.
        EXPECT_FALSE(told->state().offscreen);
        EXPECT_EQ(told->state().active, sub == m.mdi()->activeSubWindow());
    }
    EXPECT_EQ(m.mdi()->activeSubWindow()->widget(), m.documents().at(1));
}

// The text wraps at the right margin, which follows the window's width. A window whose text
// needs the scroll bar only when the bar is not there (the bar takes width, more lines wrap,
// the text gets taller) once made the control lay itself out again without end, until the
// stack ran out: Tile Vertically with many documents open made such windows.
TEST_F(Documents, AWindowOfAnySizeLaysOutItsWrappedTextOnce) {
    start();
    // Words that wrap, and a line that cannot wrap, as a cross-reference table has.
    type(QString("word ").repeated(40));
    QTest::keyClick(&rtb(), Qt::Key_Return);
    type(QString("_").repeated(60));
    QTest::keyClick(&rtb(), Qt::Key_Return);
    type(QString("more text ").repeated(25));
    QWidget* sub = doc().parentWidget();
    // The small steps sweep through many sizes, so that some fall where the text fits without the
    // scroll bar but not with it.
    for (int width = 60; width <= 400; width += 7) {
        for (int height = 30; height <= 300; height += 5) {
            sub->resize(width, height);
            // The bar appears or goes while events are handled, so they must run after each
            // resize; otherwise sizes would be skipped over.
            QApplication::processEvents();
        }
    }
    // Lines still wrap at the margin, give or take the scroll bar that came or went last.
    const int wrap = Twips::toPixelsX(rtb().rightMargin());
    EXPECT_LE(std::abs(rtb().viewport()->width() - wrap),
              rtb().style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace
