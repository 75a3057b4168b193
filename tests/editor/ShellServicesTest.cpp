/*
 * Checks what surrounds the text itself: toolbar names, status panels, window arrangement, the
 * help viewer and the About box. Commands are triggered by name, and the tests then read what the
 * user or a screen reader would get from the widgets. The help tests set help_file before the
 * first help command, because the viewer loads its page from there. topicText cuts one topic out
 * of the shown page, so that words from a neighbouring topic cannot satisfy a check.
 */
#include "MainFixture.h"
#include "conversions/ConversionsController.h"
#include "conversions/DragDrop_Dialog.h"
#include "shell/HelpViewer.h"

#include <QAccessible>
#include <QDialog>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>

namespace {

using ShellServices = MainFixture;

// Asks Qt's accessibility layer, as a screen reader would. A null widget gives a readable
// placeholder, so the comparison fails with a message instead of a crash.
QString accessibleName(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name)
                  : QStringLiteral("<missing>");
}

TEST_F(ShellServices, ToolbarButtonsAreNamedByTheirToolTips) {
    Main& m = start();
    for (int number = 1; number <= 16; ++number) {
        QAction* button = m.toolbar_button(number);
        ASSERT_NE(button, nullptr) << number;
        // The action has no accessible name of its own; the toolbar's widget for it does.
        EXPECT_EQ(accessibleName(m.findChild<QToolBar*>("Toolbar1")->widgetForAction(button)),
                  button->toolTip());
    }
}

TEST_F(ShellServices, StatusLineShowsInsertStateClockAndNoGuessedLockState) {
    Main& m = start();
    EXPECT_EQ(m.status_panel(2)->text(), "INS");
    QTest::keyClick(&rtb(), Qt::Key_Insert);
    EXPECT_EQ(m.status_panel(2)->text(), "OVR");
    type("ab");
    // At the end of the text there was nothing to overwrite, so "ab" was simply added. From the
    // start, X takes the place of a.
    rtb().setSelStart(0);
    type("X");
    EXPECT_EQ(rtb().text(), "Xb");
    // The offscreen platform cannot tell the lock keys: their panels stay blank.
    EXPECT_EQ(m.status_panel(3)->text(), "");
    EXPECT_EQ(m.status_panel(4)->text(), "");
    // The contents of these two panels are not fixed, so only their presence is checked.
    EXPECT_FALSE(m.status_panel(5)->text().isEmpty());
    EXPECT_FALSE(m.status_panel(6)->text().isEmpty());
    // Without the mark do_close has no unsaved changes to ask about. With the only document gone,
    // the first two panels must go blank.
    doc().datachanged = false;
    m.do_close();
    EXPECT_EQ(m.status_panel(1)->text(), "");
    EXPECT_EQ(m.status_panel(2)->text(), "");
}

TEST_F(ShellServices, WindowsAreTiledCascadedAndListed) {
    Main& m = start();
    trigger("New");
    trigger("New");
    const QRect area = m.mdi()->viewport()->rect();
    trigger("TileHoriz");
    // Creation order keeps subs[0] the first document, whichever window is active.
    QList<QMdiSubWindow*> subs = m.mdi()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 3);
    for (QMdiSubWindow* sub : subs) {
        EXPECT_EQ(sub->width(), area.width());
        // The height may not divide by three, so a tile can differ by a pixel.
        EXPECT_NEAR(sub->height(), area.height() / 3, 1);
    }
    trigger("TileVertically");
    for (QMdiSubWindow* sub : subs) {
        EXPECT_EQ(sub->height(), area.height());
        EXPECT_NEAR(sub->width(), area.width() / 3, 1);
    }
    trigger("Cascade");
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());

    auto* window = m.findChild<QMenu*>("Window");
    // The window list is filled in when the menu is about to show, so the signal stands in for
    // opening it.
    emit window->aboutToShow();
    QStringList listed;
    QAction* first = nullptr;
    for (QAction* a : window->actions()) {
        // The property tells the listed windows from the menu's fixed commands; a separator may
        // carry it too and is left out.
        if (a->property("windowList").toBool() && !a->isSeparator()) {
            listed << a->text();
            first = first ? first : a;
        }
    }
    EXPECT_EQ(listed, (QStringList{"&1 document1", "&2 document2", "&3 document3"}));
    first->trigger();
    EXPECT_EQ(m.current_form, m.documents()[0]);
    // The program's current form and Qt's active window are separate records and must agree after
    // the choice.
    EXPECT_EQ(m.mdi()->activeSubWindow(), subs[0]);
}

TEST_F(ShellServices, HelpOpensTheContentsOrATopicAndReportsAMissingFile) {
    Main& m = start();
    m.help_file = QStringLiteral(TAGSMITH_HELP_FILE);
    trigger("HelpTopics");
    ASSERT_TRUE(m.help_viewer());
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "contents");
    EXPECT_TRUE(m.help_viewer()->browser()->toPlainText().contains("Tagsmith Help"));
    // The context number becomes the anchor: 112 leads to "topic112".
    m.Help_launch(112);
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic112");
    // A missing file is reported on the viewer's own page, so no message box may appear.
    m.help_file = dir.path() + "/none.HLP";
    m.Help_launch(124);
    EXPECT_TRUE(m.help_viewer()->browser()->toPlainText().contains("cannot be found"));
    EXPECT_TRUE(ui.asked.isEmpty());
}

TEST_F(ShellServices, EveryContextNumberHasATopic) {
    QFile help(QStringLiteral(TAGSMITH_HELP_FILE));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QByteArray html = help.readAll();
    for (int hc : {108, 109, 110, 112, 117, 118, 119, 120, 121, 122, 123, 124, 143}) {
        // The closing quote is part of the search, so that "topic1120" could not pass for 112.
        EXPECT_TRUE(html.contains("name=\"topic" + QByteArray::number(hc) + "\"")) << hc;
    }
}

// The text of the help topic under anchor as the viewer shows it: from the block that holds the
// anchor up to the next topic's. An anchor with no text of its own is kept by its block.
QString topicText(QTextBrowser* browser, const QString& anchor) {
    QString text;
    bool inTopic = false;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        // An anchor can be on the block or on any fragment of its text, so both are gathered.
        QStringList names = block.charFormat().anchorNames();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            names += it.fragment().charFormat().anchorNames();
        }
        if (!names.isEmpty()) {
            // The first block with an anchor after the topic has begun ends it, so an anchor in
            // the middle of a topic would cut the text short. Blocks without one leave the state
            // as it is. If the wanted anchor is not found, the result stays empty.
            if (inTopic) {
                break;
            }
            inTopic = names.contains(anchor);
        }
        if (inTopic) {
            text += block.text() + '\n';
        }
    }
    return text;
}

// Each feature's help: a link of the contents leads to its topic, and so does the feature's
// Help button where it has one.
struct TopicCase {
    const char* name;
    const char* link;
    const char* anchor;
    // What the topic names, as the viewer shows it.
    std::vector<const char*> names;
};

class HelpTopic : public MainFixture, public testing::WithParamInterface<TopicCase> {};

TEST_P(HelpTopic, TheContentsLeadToTheFeaturesTopic) {
    const TopicCase& c = GetParam();
    Main& m = start();
    m.help_file = QStringLiteral(TAGSMITH_HELP_FILE);
    trigger("HelpTopics");
    QTextBrowser* browser = m.help_viewer()->browser();
    // The click needs a window that is shown and laid out, or the link's rectangle would not match
    // its place on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.help_viewer()));
    const QTextCursor found = browser->document()->find(QString::fromUtf8(c.link));
    ASSERT_FALSE(found.isNull()) << c.link;
    QTextCursor inLink(browser->document());
    // One character into the link, so that the click lands on its text and not on its edge.
    inLink.setPosition(found.selectionStart() + 1);
    // cursorRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // browser.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                      browser->cursorRect(inLink).center());
    EXPECT_EQ(browser->source().fragment(), c.anchor);
    const QString topic = topicText(browser, c.anchor);
    for (const char* name : c.names) {
        EXPECT_TRUE(topic.contains(QString::fromUtf8(name))) << name << "\n" << topic.toStdString();
    }
}

// The link texts and names are given as the viewer shows them, with a plain "&" and ">" rather
// than HTML entities. The link text is searched from the start of the page, so its first
// occurrence has to be the link in the contents.
INSTANTIATE_TEST_SUITE_P(
    Features, HelpTopic,
    testing::Values(TopicCase{"Preview",
                              "Previewing your page and setting up browsers",
                              "preview",
                              {"Preview > Launch Selected Browser",
                               "Setup > Identify Browser > Browser 1",
                               "Preview > Select & Launch Browser"}},
                    TopicCase{"CrossReference",
                              "Cross-Reference of a site's files",
                              "crossref",
                              {"Tags & Tools > Cross-Reference > All", "Unused"}},
                    TopicCase{"LowerCase",
                              "File names to lower case",
                              "lowercase",
                              {"File > Filenames to LowerCase"}},
                    TopicCase{"RtfImport",
                              "Importing RTF files",
                              "import",
                              {"File > Import > Table, Text or Outline", "Rich Text Format"}},
                    TopicCase{"Mailbox",
                              "Drag & Drop Mailbox",
                              "topic108",
                              {"Edit > Open Drag & Drop Mailbox", "Convert to Table"}}),
    [](const testing::TestParamInfo<TopicCase>& row) { return std::string(row.param.name); });

TEST_F(ShellServices, TheMailboxsHelpButtonShowsItsTopic) {
    Main& m = start();
    m.help_file = QStringLiteral(TAGSMITH_HELP_FILE);
    trigger("OpenDragDrop");
    // The button is clicked directly, so this covers its connection to the viewer, not its place
    // in the dialog.
    m.conversions().drag_drop_dialog()->help->click();
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic108");
    const QString topic = topicText(m.help_viewer()->browser(), "topic108");
    EXPECT_TRUE(topic.contains("Tagsmith Post Office")) << topic.toStdString();
    EXPECT_TRUE(topic.contains("File > Import")) << topic.toStdString();
}

TEST_F(ShellServices, TheAboutBoxSaysWhatTheProgramIs) {
    Main& m = start();
    m.help_file = QStringLiteral(TAGSMITH_HELP_FILE);
    trigger("About");
    auto* about = m.findChild<QDialog*>("AboutDlg");
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Tagsmith");
    EXPECT_EQ(about->findChild<QGroupBox*>("Frame1")->title(), "Tagsmith Version 2.0");
    about->findChild<QPushButton*>("Help")->click();
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic124");
    // Screen readers tell the two pictures apart.
    const QString icon = accessibleName(about->findChild<QLabel*>("Picture2"));
    const QString picture = accessibleName(about->findChild<QLabel*>("Picture1"));
    EXPECT_FALSE(icon.isEmpty());
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_NE(icon, picture);
    auto* ok = about->findChild<QPushButton*>("Command1");
    EXPECT_EQ(ok->text(), "Well, okay then ... I guess I get it ...");
    ok->click();
    // The box is read after its button was clicked, so closing has to hide it and must not delete
    // it on the spot.
    EXPECT_FALSE(about->isVisible());
}

} // namespace
