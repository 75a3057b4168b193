/*
 * Checks the floating palettes of tag commands and the category strip that opens them. A palette
 * is loaded by number when its menu item or category is chosen; running a tab puts its tag text
 * into the current document, or calls the attached function when the text is a command word. The
 * custom palette, number 6, is built from stored user commands and gives way to a dialog when
 * there are none. Size and place in twips, keyboard focus, minimising and unloading with the last
 * document are covered as well.
 */
#include "tags/Palette.h"

#include "MainFixture.h"
#include "services/windows/Twips.h"
#include "shell/HelpViewer.h"
#include "tags/CommandWords.h"
#include "tags/PaletteTable.h"
#include "tags/TabStrip.h"
#include "tags/Tab_dialog.h"
#include "tags/TagsController.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

class Palettes : public MainFixture {
protected:
    // Opens palette n through its menu item, the way a user does, so that loading, placing and
    // showing all run.
    Palette& shown(int n) {
        trigger(QStringLiteral("tags(%1)").arg(n));
        Palette* x = main->tags().palette(n);
        EXPECT_NE(x, nullptr);
        return *x;
    }
    // The index of the tab with that caption.
    static int tab(const TabStrip& strip, const QString& caption) {
        // Matches the whole caption. A missing one is recorded as a failure and gives -1, which is
        // no tab's index.
        for (int i = 0; i < strip.count(); ++i) {
            if (strip.tabText(i) == caption) {
                return i;
            }
        }
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return -1;
    }
    static QPoint centre(const TabStrip& strip, const QString& caption) {
        return strip.tabRect(tab(strip, caption)).center();
    }
    // A click the way the mouse makes it: press on the tab, release at `release`.
    static void click(TabStrip& strip, const QString& caption, Qt::MouseButton button,
                      QPoint release) {
        // The release point is given separately because the strip acts on release, and a test must
        // be able to let go somewhere else.
        QTest::mousePress(&strip, button, {}, centre(strip, caption));
        QTest::mouseRelease(&strip, button, {}, release);
    }
    static void click(TabStrip& strip, const QString& caption) {
        click(strip, caption, Qt::LeftButton, centre(strip, caption));
    }
    static int widthInTwips(const QWidget& w) { return Twips::fromPixelsX(w.width()); }
};

struct TabCase {
    int palette;
    QString caption;
    QString tag;
    QString tooltip;
};

TEST_F(Palettes, EachPaletteIsAFloatingToolWindowWithItsTabs) {
    const QList<TabCase> cases = {
        {0, "DocStruct", "!NewDoc", "Basic HTML Structure"},
        {0, "Unlist", "<Ul>`<Li>|`<Li>`<Li>`<Li>`</Ul>`", "Unordered List"},
        {1, "<Hr>", "<Hr Width=80|% Align=Center>", "Horizontal Rule"},
        {2, "BareLnk", "<A href=\"\" Alt=\"\">|</A>", "Create Empty HyperLink"},
        {3, "Tbl->Tab", "!Table_Tab", "Create a Tabbed List from an HTML Table"},
        {4, "Font", "<Font Size=3 Color=#000000 Face=\"Times New Roman\">|</Font>",
         "Font Description Tag"},
        {4, "<H3>", "<H3>|</H3>", "Etc."},
        {4, "<H4>", "<H4>|</H4>", ""},
        {4, "<H5>", "<H5>|</H5>", ""},
        {4, "<H6>", "<H6>|</H6>", ""},
        {5, "Marquee", "<Marquee Width=80% scrolldelay=0 behavior=alternate>|</Marquee>",
         "Cerate a Moving Marquee"},
        {5, "Import Text/Tables", "!DragDrop", "Import RTF-formatted Text and Tables"},
    };
    // Tab counts of the six built-in palettes; the seventh has as many tabs as there are user
    // commands, which is one here.
    const int counts[] = {8, 10, 10, 8, 11, 6};
    const char* const forms[] = {"TbxStructure", "TbxStyles", "TbxLinks", "TbxTables",
                                 "TbxFonts",     "TbxForms",  "TbxUser"};
    const char* const captions[] = {
        "Structure/Lists", "Styles", "Links/Graphics/Colors", "Tables/Conversions", "Fonts",
        "Forms/Misc",      "Custom"};
    // A custom palette without commands stays hidden in favour of the tab dialog, so one command
    // is stored before start-up.
    stored("usertabs_ca0", "Mine");
    Main& m = start();
    for (int n = 0; n < PaletteTable::kCount; ++n) {
        Palette& x = shown(n);
        EXPECT_EQ(x.objectName(), forms[n]);
        EXPECT_EQ(x.windowTitle(), captions[n]);
        EXPECT_EQ(x.strip()->objectName(), QStringLiteral("TabStrip(%1)").arg(n));
        EXPECT_EQ(x.strip()->count(), n < 6 ? counts[n] : 1);
        EXPECT_TRUE(x.isVisible());
        EXPECT_TRUE(x.windowFlags() & Qt::Tool);
        // Above the main window as its tool window, not above every program's windows.
        EXPECT_FALSE(x.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(x.windowHandle()->transientParent(), m.windowHandle());
        // This attribute and the flag after it leave activation and keyboard focus with the main
        // window, which the last two checks of the test confirm.
        EXPECT_TRUE(x.testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(x.windowFlags() & Qt::WindowDoesNotAcceptFocus);
        // Equal limits make the size fixed, so a palette cannot be stretched by hand.
        EXPECT_EQ(x.minimumSize(), x.maximumSize());
        EXPECT_EQ(m.tags().TabStrip1->tabText(n), captions[n]);
    }
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const TabStrip& strip = *m.tags().palette(c.palette)->strip();
        const int i = tab(strip, c.caption);
        EXPECT_EQ(strip.tag(i), c.tag);
        EXPECT_EQ(strip.tabToolTip(i), c.tooltip);
    }
    const QString form = m.tags().palette(5)->strip()->tag(0);
    EXPECT_TRUE(form.startsWith("<Form action=\"http://www.example.com/"));
    EXPECT_TRUE(form.endsWith("\" method=\"post\">``|``</Form>"));
    EXPECT_EQ(m.tags().TabStrip1->tabToolTip(3), "Organizing elements for your page");
    EXPECT_EQ(m.tags().TabStrip1->tabToolTip(6), "User-defined Tab Commands");
    // Shown without being activated: typing goes on in the document.
    EXPECT_EQ(QApplication::activeWindow(), &m);
    EXPECT_TRUE(rtb().hasFocus());
}

struct ClickCase {
    const char* name;
    Qt::MouseButton button;
    bool releaseInside;
    QString text;
};

TEST_F(Palettes, OnlyALeftButtonReleasedOverTheStripRunsTheTab) {
    const QList<ClickCase> cases = {
        {"left, released on the tab", Qt::LeftButton, true, "a <B>cat</B>"},
        {"left, released outside the strip", Qt::LeftButton, false, "a cat"},
        {"right button", Qt::RightButton, true, "a cat"},
        {"middle button", Qt::MiddleButton, true, "a cat"},
    };
    start();
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have changed the text, so it is set anew with "cat" selected:
        // position 2, length 3.
        rtb().setText("a cat");
        rtb().setSelStart(2);
        rtb().setSelLength(3);
        TabStrip& strip = *shown(1).strip();
        const QPoint outside(strip.width() + 20, strip.height() / 2);
        click(strip, "Bold", c.button, c.releaseInside ? centre(strip, "Bold") : outside);
        EXPECT_EQ(rtb().text(), c.text);
        EXPECT_EQ(rtb().selText(), "cat");
        EXPECT_TRUE(rtb().hasFocus());
    }
}

TEST_F(Palettes, ClickingTheSelectedTabAgainRunsItAgain) {
    start();
    TabStrip& strip = *shown(1).strip();
    click(strip, "<Br>");
    click(strip, "<Br>");
    click(strip, "Italic");
    click(strip, "Italic");
    // After two Br tags of four characters the caret is at 8. The first Italic leaves it between
    // its tags at 11; the second goes in there and moves it 3 further, to 14.
    EXPECT_EQ(rtb().text(), "<Br><Br><I><I></I></I>");
    EXPECT_EQ(rtb().selStart(), 14);
}

TEST_F(Palettes, ArrowKeysMoveAndEnterRuns) {
    start();
    TabStrip& strip = *shown(0).strip();
    strip.setCurrentIndex(tab(strip, "<Title>"));
    // Two steps right and one left come to one step right, from the title tab to the body tab.
    // Moving alone inserts nothing, as the empty text below shows.
    QTest::keyClick(&strip, Qt::Key_Right);
    QTest::keyClick(&strip, Qt::Key_Right);
    QTest::keyClick(&strip, Qt::Key_Left);
    EXPECT_EQ(strip.tabText(strip.currentIndex()), "<Body>");
    EXPECT_EQ(rtb().text(), "");
    // The caret stays between the body tags, so the list from the next tab lands inside them.
    // Return on the main keys and Enter on the keypad both run a tab.
    QTest::keyClick(&strip, Qt::Key_Return);
    EXPECT_EQ(rtb().text(), "<Body></Body>");
    QTest::keyClick(&strip, Qt::Key_Right);
    QTest::keyClick(&strip, Qt::Key_Enter);
    EXPECT_EQ(rtb().text(), "<Body><Ul>\n<Li>\n<Li>\n<Li>\n<Li>\n</Ul>\n</Body>");
}

TEST_F(Palettes, WithNoDocumentOpenATabOpensABlankOneFirst) {
    Main& m = start();
    // A QPointer turns null when its object is destroyed, which tells a strip that is really
    // deleted from one the controller has merely let go.
    const QPointer<TabStrip> strip = shown(4).strip();
    m.do_close();
    ASSERT_EQ(m.files_open, 0);
    // Closing the last document unloaded the palettes; choosing one loads it again.
    ASSERT_EQ(m.tags().palette(4), nullptr);
    // Lets the event loop run so that a deferred deletion is carried out before the check.
    QTest::qWait(0);
    EXPECT_TRUE(strip.isNull());
    TabStrip& again = *shown(4).strip();
    click(again, "<H2>");
    EXPECT_EQ(m.files_open, 1);
    EXPECT_EQ(rtb().text(), "<H2></H2>");
}

TEST_F(Palettes, CommandWordsRunWhatIsAttachedAndNothingElse) {
    // User commands are stored in numbered pairs, ca for the caption and ta for the tag text. Only
    // the first is both a command word and attached below; the others are unknown, differ in
    // letter case or have no function attached.
    stored("usertabs_ca0", "table");
    stored("usertabs_ta0", "!NewTable");
    stored("usertabs_ca1", "unknown");
    stored("usertabs_ta1", "!NoSuchWord");
    stored("usertabs_ca2", "lower case");
    stored("usertabs_ta2", "!newtable");
    stored("usertabs_ca3", "not attached");
    stored("usertabs_ta3", "!Tab_Table");
    Main& m = start();
    QStringList ran;
    EXPECT_TRUE(m.tags().command_words.attach("!NewTable", [&] { ran << "table"; }));
    EXPECT_TRUE(m.tags().command_words.attach("!SelColor", [&] { ran << "colour"; }));
    // A word that is not a command word gets nothing, in every build.
    for (const char* word : {"!NoSuchWord", "!newtable", ""}) {
        EXPECT_FALSE(m.tags().command_words.attach(word, [&] { ran << "other"; })) << word;
    }
    TabStrip& custom = *shown(6).strip();
    for (const char* caption : {"table", "unknown", "lower case", "not attached", "table"}) {
        click(custom, caption);
    }
    // The Links palette is cut to two thirds of the small test screen; the keyboard reaches
    // the tabs that the cut hides.
    TabStrip& links = *shown(2).strip();
    links.setCurrentIndex(tab(links, "EditColor"));
    QTest::keyClick(&links, Qt::Key_Return);
    // The table tab was clicked twice and the colour tab run once. The other tabs left no trace,
    // not even their words as text in the document.
    EXPECT_EQ(ran, QStringList({"table", "table", "colour"}));
    EXPECT_EQ(rtb().text(), "");
    EXPECT_EQ(CommandWords::words().size(), CommandWords::kCount);
}

TEST_F(Palettes, TheCustomCategoryWithNoCommandsOpensTheDialogInstead) {
    Main& m = start();
    TabStrip& categories = *m.tags().TabStrip1;
    click(categories, "Custom");
    // Choosing the category still loads palette 6, but it stays hidden while the dialog takes its
    // place.
    ASSERT_NE(m.tags().palette(6), nullptr);
    EXPECT_FALSE(m.tags().palette(6)->isVisible());
    ASSERT_NE(m.tags().tab_dialog(), nullptr);
    EXPECT_TRUE(m.tags().tab_dialog()->isVisible());
    // Closed here and cleared away by the event loop, so that the dialog found after the next menu
    // choice is a new one.
    m.tags().tab_dialog()->close();
    QTest::qWait(0);

    // The test reads the category strip: any palette chosen from the menu while "Custom" is
    // the selected category also leads to the dialog.
    trigger("tags(2)");
    EXPECT_TRUE(m.tags().palette(2)->isVisible());
    ASSERT_NE(m.tags().tab_dialog(), nullptr);
    m.tags().tab_dialog()->V_caption->setText("Hello");
    m.tags().tab_dialog()->V_command->setText("<Hello>");
    // This button stores the entry, unlike the plain close() above, and from then on the custom
    // category has a tab to show.
    m.tags().tab_dialog()->C_close->click();
    QTest::qWait(0);
    EXPECT_EQ(m.tags().user_commands.user_tab_count, 1);

    click(categories, "Custom");
    EXPECT_TRUE(m.tags().palette(6)->isVisible());
    EXPECT_EQ(m.tags().tab_dialog(), nullptr);
    EXPECT_EQ(m.tags().palette(6)->strip()->tabText(0), "Hello");
}

TEST_F(Palettes, TheCategoryStripRunsOnReleaseOrEnter) {
    Main& m = start();
    TabStrip& categories = *m.tags().TabStrip1;
    // Released 5 pixels beyond the right edge, the click runs nothing, so palette 4 is not even
    // loaded.
    click(categories, "Fonts", Qt::LeftButton, {categories.width() + 5, 2});
    EXPECT_EQ(m.tags().palette(4), nullptr);
    click(categories, "Fonts", Qt::RightButton, centre(categories, "Fonts"));
    EXPECT_EQ(m.tags().palette(4), nullptr);
    click(categories, "Fonts");
    ASSERT_NE(m.tags().palette(4), nullptr);
    // Left moves from Fonts to the category before it without opening palette 3. Return then opens
    // it, and palette 4 stays open beside it.
    QTest::keyClick(&categories, Qt::Key_Left);
    EXPECT_EQ(m.tags().palette(3), nullptr);
    QTest::keyClick(&categories, Qt::Key_Return);
    ASSERT_NE(m.tags().palette(3), nullptr);
    EXPECT_TRUE(m.tags().palette(3)->isVisible());
    EXPECT_TRUE(m.tags().palette(4)->isVisible());
}

TEST_F(Palettes, APaletteIsAtLeast2300TwipsAndAtMostTwoThirdsOfTheScreenWide) {
    stored("usertabs_ca0", "x");
    Main& m = start();
    Palette& custom = shown(6);
    // A single tab with a one-letter caption is narrower than the minimum, so the width comes out
    // at exactly 2300 twips.
    EXPECT_EQ(custom.width(), Twips::toPixelsX(2300));
    EXPECT_EQ(custom.height(), custom.strip()->height());
    EXPECT_GE(custom.strip()->height(), Twips::toPixelsY(240));

    // Thirty-two long captions add up to more than the screen.
    for (int i = 0; i < UserCommands::kSlots; ++i) {
        // The entries are filled in directly, past the store and the dialog, so the open palette
        // takes them up only when define_tabs(true) is called.
        m.tags().user_commands.entries[i] = {
            QStringLiteral("A rather long caption %1").arg(i), {}, {}};
    }
    m.tags().define_tabs(true);
    EXPECT_EQ(m.tags().user_commands.user_tab_count, 32);
    // Two thirds of the screen in whole twips, multiplied before dividing so that less than one
    // twip is lost. At 15 twips to a pixel, a screen 800 pixels wide is 12000 twips, m23 is 8000,
    // and the palette is 8100 twips or 540 pixels wide.
    const int m23 = Twips::fromPixelsX(custom.screen()->geometry().width()) * 2 / 3;
    EXPECT_EQ(custom.width(), Twips::toPixelsX(m23 + 100));
    EXPECT_EQ(custom.strip()->width(), Twips::toPixelsX(m23 + 100));

    // In between, the palette is as wide as its tabs and 100 more.
    Palette& forms = shown(5);
    int tabs = 0;
    for (int i = 0; i < forms.strip()->count(); ++i) {
        tabs += forms.strip()->tabRect(i).width();
    }
    // Both limits must be out of play to test the middle rule: tabs of 2200 twips and the extra
    // 100 would give just the minimum of 2300, and beyond m23 the cut applies.
    ASSERT_GT(Twips::fromPixelsX(tabs), 2200);
    ASSERT_LT(Twips::fromPixelsX(tabs), m23);
    // The tolerance of 15 twips is one pixel at 96 dots per inch and allows for rounding between
    // the units.
    EXPECT_NEAR(widthInTwips(forms), Twips::fromPixelsX(tabs) + 100, 15);
}

TEST_F(Palettes, PalettesOpenStackedAboveTheBottomOfTheMainWindowAndStayPut) {
    Main& m = start();
    // With no window manager there is no frame: each palette is its tab row high.
    for (int n : {0, 3, 5}) {
        SCOPED_TRACE(n);
        const QRect frame = m.frameGeometry();
        const Palette& x = shown(n);
        EXPECT_NEAR(Twips::fromPixelsX(x.frameGeometry().x()), Twips::fromPixelsX(frame.x()) + 200,
                    15);
        // The height depends on the palette's number, not on how many are open. Counted up from
        // 1500 twips above the window's bottom, number 5 lies five palette heights above number 0,
        // which is 100 pixels for palettes 20 pixels high.
        EXPECT_NEAR(x.frameGeometry().y(),
                    Twips::toPixelsY(Twips::fromPixelsY(frame.y() + frame.height()) - 1500) -
                        n * x.frameGeometry().height(),
                    1);
    }
    Palette& moved = *m.tags().palette(3);
    // Choosing a loaded palette again must not put it back at its opening place.
    moved.move(moved.pos() + QPoint(40, -30));
    const QPoint place = moved.pos();
    shown(3);
    EXPECT_EQ(moved.pos(), place);
}

TEST_F(Palettes, MinimisingHidesThemAndRestoringBringsThemBack) {
    Main& m = start();
    Palette& a = shown(0);
    Palette& b = shown(2);
    m.showMinimized();
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(b.isVisible());
    m.showNormal();
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(b.isVisible());
    // Hiding and floating are called directly here, without a change of window state; bringing the
    // palettes back must leave the keyboard with the document.
    m.hide_the_toolbars();
    m.float_the_toolbars();
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(rtb().hasFocus());
}

TEST_F(Palettes, ClosedPalettesStayClosedAndTheLastDocumentTakesAllWithIt) {
    Main& m = start();
    shown(1).close();
    EXPECT_EQ(m.tags().palette(1), nullptr);
    // Floating brings back only palettes that are still loaded, so one that was closed is not
    // loaded again.
    m.float_the_toolbars();
    EXPECT_EQ(m.tags().palette(1), nullptr);
    shown(1);
    shown(3);
    // With a second document the first do_close() still leaves one open and the palettes stay
    // loaded; the second call closes the last document and unloads them.
    trigger("New");
    m.do_close();
    EXPECT_NE(m.tags().palette(1), nullptr);
    m.do_close();
    EXPECT_EQ(m.tags().palette(1), nullptr);
    EXPECT_EQ(m.tags().palette(3), nullptr);
}

TEST_F(Palettes, F1OnAPaletteOpensItsHelpTopic) {
    Main& m = start();
    m.help_file = TAGSMITH_HELP_FILE;
    Palette& fonts = shown(4);
    // The key is sent to the strip itself, since a palette does not take focus when it is shown.
    QTest::keyClick(fonts.strip(), Qt::Key_F1);
    ASSERT_NE(m.help_viewer(), nullptr);
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic121");
    EXPECT_TRUE(fonts.isVisible());
}

TEST_F(Palettes, TheHitTestIncludesTheEdges) {
    start();
    const TabStrip& strip = *shown(1).strip();
    const int w = Twips::fromPixelsX(strip.width());
    const int h = Twips::fromPixelsY(strip.height());
    // testxy takes a point in twips and counts the borders as inside: x from 0 to w and y from 0
    // to h. One twip beyond, as with w + 1 or -1, is outside.
    EXPECT_TRUE(Twips::testxy(0, 0, &strip));
    EXPECT_TRUE(Twips::testxy(w, h, &strip));
    EXPECT_FALSE(Twips::testxy(w + 1, h, &strip));
    EXPECT_FALSE(Twips::testxy(-1, 0, &strip));
    EXPECT_FALSE(Twips::testxy(0, h + 1, &strip));
}

} // namespace
