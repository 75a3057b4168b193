/*
 * Checks the other ways to the HTML5 templates and what surrounds them: right-click menu, toolbar,
 * tool tips, switching the markup in an open window, the user's own tabs and moving text. Most
 * tests select "cat" in "a cat", let a tab, menu item or button act on it and compare the editor's
 * text. Settings are stored before startIn, which builds the window from them. The last test needs
 * no window and checks only where MovingText::styleEdit puts its rules.
 */
#include "tags/Html5Tags.h"

#include "Html5PaletteFixture.h"
#include "support/KeptPages.h"
#include "tags/MovingText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QToolTip>

namespace {

// The right-click menu, the toolbar, the tool tips, a switch of the markup, moving text and the
// user's own commands in today's markup.
class Html5TagsTest : public Html5PaletteFixture {
protected:
    void rightClick(const QString& item) {
        // The choice is set up before the click, because the click is what opens the menu.
        ui.pickMenuItem(item);
        QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    }
    // "a cat" with the cat selected.
    void selectCat() {
        rtb().setText("a cat");
        // Position 2 is the "c", and 3 characters reach to the end of the text.
        rtb().setSelStart(2);
        rtb().setSelLength(3);
    }
};

struct Html5MenuRow {
    const char* item;
    int palette;
    const char* tab;
    // The toolbar button that writes the same, if any.
    const char* button;
};

// The tab's output is the measure: the menu item and the button act on the same selection and must
// give the same text, so the table needs no expected markup.
TEST_F(Html5TagsTest, MenuItemsAndToolbarButtonsWriteWhatTheTabsOfTheirNamesWrite) {
    const Html5MenuRow rows[] = {
        {"ParaBreak", 1, "<P>", nullptr},
        {"LineBreak", 1, "<Br>", nullptr},
        {"Bold", 1, "Bold", "Bold"},
        {"Italic", 1, "Italic", "Italic"},
        {"Underline", 1, "Underline", "Underline"},
        {"Center", 1, "Center", "Center"},
        {"HorizRule", 1, "<Hr>", nullptr},
        {"Comment", 1, "Comment", nullptr},
        {"OrderList", 0, "OrList", nullptr},
        {"UnorderList", 0, "Unlist", nullptr},
        {"ListItem", 0, "<Li>", nullptr},
    };
    startIn(Markup::Html5);
    for (const Html5MenuRow& row : rows) {
        SCOPED_TRACE(row.item);
        selectCat();
        click(row.palette, row.tab);
        const QString written = rtb().text();
        // HTML5 templates are written in small letters; an opening or closing tag that starts with
        // a capital means a classic template slipped in.
        EXPECT_FALSE(written.contains(QRegularExpression("</?[A-Z]"))) << written.toStdString();
        selectCat();
        rightClick(row.item);
        EXPECT_EQ(rtb().text(), written);
        // The selected text stays selected inside the new tags, so another style can be put around
        // it at once.
        EXPECT_EQ(rtb().selText(), "cat");
        if (row.button) {
            selectCat();
            auto* button = main->findChild<QAction*>(QStringLiteral("Toolbar1_") + row.button);
            ASSERT_NE(button, nullptr);
            button->trigger();
            EXPECT_EQ(rtb().text(), written);
        }
    }
    // One result is spelt out, since the loop only shows that the three ways agree with each
    // other.
    selectCat();
    rightClick("Center");
    EXPECT_EQ(rtb().text(), "a <div style=\"text-align: center\">cat</div>");
}

TEST_F(Html5TagsTest, SelectOptionWritesAClosedOption) {
    startIn(Markup::Html5);
    page(KeptPages::wrap("option", "<p><label>Size\n<select name=\"size\">\n^\n</select>\n"
                                   "</label></p>"));
    rightClick("SelectOption");
    type("Small");
    EXPECT_EQ(KeptPages::compare("palette-menu-option", rtb().text()), "");
}

TEST_F(Html5TagsTest, ToolTipsSayWhatIsWrittenAndFollowASwitchOfTheMarkup) {
    startIn(Markup::Html5);
    TabStrip& styles = strip(1);
    const int bold = tabIndex(styles, "Bold");
    EXPECT_EQ(styles.tabToolTip(bold), "Bold text: <b>");
    // The tag behind the tab still holds the bar; the tip names just the element.
    EXPECT_EQ(styles.tag(bold), "<b>|</b>");
    EXPECT_EQ(strip(3).tabToolTip(0), "Make a Table");
    EXPECT_EQ(strip(3).tag(0), "!NewTable");
    EXPECT_EQ(strip(4).tabToolTip(tabIndex(strip(4), "<H4>")), "Fourth heading: <h4>");
    // The tip shows the tag it names, rather than taking it for markup of its own.
    const QPoint over = styles.tabRect(bold).center();
    // The hover event is sent straight to the strip, so no real pointer or delay is involved.
    QHelpEvent hover(QEvent::ToolTip, over, styles.mapToGlobal(over));
    QApplication::sendEvent(&styles, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    // The tip is shown as rich text, so "<b>" has to be escaped; otherwise it would turn the text
    // bold and not be seen.
    EXPECT_TRUE(QToolTip::text().contains("Bold text: &lt;b&gt;"))
        << QToolTip::text().toStdString();
    QToolTip::hideText();

    // The window stays open during the switch. The same strip and the same tab index are used
    // afterwards, so the switch has to change the tabs in place and keep their order.
    trigger("MarkupClassic");
    EXPECT_EQ(styles.tabToolTip(bold), "Bold Text");
    EXPECT_EQ(styles.tag(bold), "<B>|</B>");
    // This heading has no tip in classic markup, so the HTML5 one must be cleared and not left
    // behind.
    EXPECT_EQ(strip(4).tabToolTip(tabIndex(strip(4), "<H4>")), "");
    selectCat();
    click(1, "Bold");
    EXPECT_EQ(rtb().text(), "a <B>cat</B>");
    selectCat();
    rightClick("Bold");
    EXPECT_EQ(rtb().text(), "a <B>cat</B>");

    trigger("MarkupHtml5");
    EXPECT_EQ(styles.tabToolTip(bold), "Bold text: <b>");
    selectCat();
    click(1, "Bold");
    EXPECT_EQ(rtb().text(), "a <b>cat</b>");
}

TEST_F(Html5TagsTest, TheRuleTabLeavesTheCaretInItsWidth) {
    startIn(Markup::Html5);
    click(1, "<Hr>");
    EXPECT_EQ(rtb().text(), "<hr style=\"width: 80%\">");
    // The caret stands between "80" and "%": the two characters before it and the one after it
    // read "80%", so a new width can be typed at once.
    EXPECT_EQ(rtb().text().mid(rtb().selStart() - 2, 3), "80%");
}

TEST_F(Html5TagsTest, TheUsersOwnCommandsAreWrittenAsTyped) {
    stored("usertabs_ca0", "Mine");
    // Capitals and the obsolete Center stay as they are, although the window is in HTML5 markup.
    // The bar and the grave accent still work as in any template: the selection goes to the bar,
    // and the accent becomes a line break.
    stored("usertabs_ta0", "<B>|</B>`<Center>");
    stored("usertabs_tt0", "My tip");
    startIn(Markup::Html5);
    TabStrip& custom = strip(6);
    EXPECT_EQ(custom.tabToolTip(0), "My tip");
    selectCat();
    click(6, "Mine");
    EXPECT_EQ(rtb().text(), "a <B>cat</B>\n<Center>");
}

TEST_F(Html5TagsTest, MovingTextIsOneStepToUndoAndItsRulesGoInOnce) {
    startIn(Markup::Html5);
    const QString head = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>m</title>\n"
                         "<style>\nbody { color: #000000; }\n</style>\n</head>\n<body>\n";
    page(head + "^\n</body>\n</html>\n");
    const QString before = rtb().text();
    click(5, "Marquee");
    type("One");
    const QString once = rtb().text();
    // The rules go to the end of the style already there, right before "</style>", and the text
    // ahead of them is unchanged.
    EXPECT_TRUE(once.startsWith(head.left(head.indexOf("</style>")) + ".marquee {"));
    EXPECT_EQ(once.count("@keyframes marquee"), 1);
    rtb().setSelStart(static_cast<int>(once.indexOf("</body>")));
    click(5, "Marquee");
    // The second click finds the keyframes in the page and adds only its own div, so there are two
    // divs but one set of rules.
    EXPECT_EQ(rtb().text().count("@keyframes marquee"), 1);
    EXPECT_EQ(rtb().text().count("<div class=\"marquee\""), 2);
    // The first undo takes back the second div. The next two take back the typed "One" and then
    // the first div together with its rules, which were added in a single step although they stand
    // in two places.
    trigger("Undo");
    EXPECT_EQ(rtb().text(), once);
    trigger("Undo");
    trigger("Undo");
    EXPECT_EQ(rtb().text(), before);
}

TEST_F(Html5TagsTest, MovingTextIsACommandOfTheHtml5PalettesAlone) {
    startIn(Markup::Classic);
    // Given by hand, the HTML5 command writes nothing in classic markup; there the tab has a
    // template of its own.
    main->tags().process_comm(Html5Tags::kMovingText);
    EXPECT_EQ(rtb().text(), "");
    click(5, "Marquee");
    EXPECT_EQ(rtb().text(), "<Marquee Width=80% scrolldelay=0 behavior=alternate></Marquee>");
}

struct MovingTextRow {
    const char* name;
    QString page;
    // Where the rules go; -1 for nowhere.
    int position;
    // Whether the inserted text brings its own style element, or only rules for one that exists.
    bool newStyle;
};

TEST(MovingTextRules, GoIntoTheHeadsLastStyleOrANewOne) {
    const QString head = "<html><head><title>t</title>";
    // Positions count from 0. The shared head is 28 characters long, so a new style goes in at 28,
    // right before "</head>". With a style already in the head, "<style>p {}" adds 11, and the
    // rules go in at 39, right before "</style>". In the page in capitals, "<HTML><HEAD>" and the
    // line break make 13. A style in the body does not count, and rules already present give -1.
    const MovingTextRow rows[] = {
        {"no head", "<p>text</p>", -1, false},
        {"a head without style", head + "</head>", static_cast<int>(head.size()), true},
        {"a head in capitals", "<HTML><HEAD>\n</HEAD>", 13, true},
        {"a style in the head", head + "<style>p {}</style></head>",
         static_cast<int>(head.size()) + 11, false},
        {"a style only in the body", head + "</head><body><style></style>",
         static_cast<int>(head.size()), true},
        {"the rules already there", head + "<style>@keyframes marquee {}</style></head>", -1,
         false},
    };
    for (const MovingTextRow& row : rows) {
        SCOPED_TRACE(row.name);
        const MovingText::Edit edit = MovingText::styleEdit(row.page);
        EXPECT_EQ(edit.position, row.position);
        EXPECT_EQ(edit.text.contains("<style>"), row.newStyle);
        // At -1 nothing is to be inserted, so the text is not searched for rules.
        if (row.position >= 0) {
            EXPECT_TRUE(edit.text.contains("@keyframes marquee"));
        }
    }
}

} // namespace
