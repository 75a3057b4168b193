/*
 * Drives the dialog that writes a classic HTML page skeleton and checks the text, caret, selection
 * and remembered colours it leaves behind. The command word !NewDoc opens it; the tests then fill
 * its boxes or press its buttons by name and read the result from the document. Picked colours go
 * into the bgr_ fields, which outlive the dialog, while typed ones reach only the page. Replies
 * for the colour picker, the file chooser and questions are handed to the scripted Ui before the
 * click that needs them.
 */
#include "GeneratorFixture.h"
#include "generators/Create_Dialog.h"
#include "generators/GeneratorsController.h"
#include "shell/HelpViewer.h"
#include "tags/TagsController.h"

#include <QDir>

namespace {

using PageDialog = Generators;

TEST_F(PageDialog, WritesTheSkeletonWithTheCaretInTheBody) {
    Main& m = start();
    Palette& p = palette();
    m.tags().process_comm("!NewDoc");
    Create_Dialog* d = m.generators().create_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d->windowTitle(), "Create HTML Document");
    // The open dialog hides the palettes and OK brings them back, so p is checked on both sides of
    // the click.
    EXPECT_FALSE(p.isVisible());
    const std::pair<const char*, const char*> initial[] = {
        {"Doc_Title", "(Document Title)"},
        {"Graphic_Path", "(Path to Graphic File)"},
        {"Background_Color", "#FFFFFF"},
        {"Text_Color", "#000000"},
        {"Link_Color", "#0000FF"},
        {"Active_Link", "#FF0000"},
        {"Visited_Link", "#FF00FF"},
        {"Sample_BC", "Sample"},
        {"Sample_TC", "Text"},
        {"Sample_LC", "Link"},
        {"Sample_AL", "Active Link"},
        {"Sample_VL", "Visited Link"}};
    for (const auto& [name, text] : initial) {
        EXPECT_EQ(box(d, name), text) << name;
    }
    click(d, "OK");
    // A title or picture left at its bracketed placeholder comes out empty, and the colours are
    // written without quotes.
    const QString page = "<HTML>\n\n<Head>\n<Title></Title>\n</Head>\n\n"
                         "<Body Background=\"\" BGColor=#FFFFFF Text=#000000 Link=#0000FF "
                         "VLink=#FF00FF ALink=#FF0000>\n\n";
    EXPECT_EQ(rtb().text(), page + "\n\n</Body>\n\n</HTML>\n");
    // The expected text up to here ends after the blank line below the body tag, so its length is
    // the caret's position in the body.
    EXPECT_EQ(rtb().selStart(), page.size());
    EXPECT_EQ(rtb().selLength(), 0);
    EXPECT_TRUE(p.isVisible());
    settle();
    EXPECT_EQ(m.generators().create_dialog(), nullptr);
}

struct PageCase {
    const char* name;
    const char* title;
    const char* graphic;
    const char* background;
    const char* titleLine;
    const char* bodyLine;
};

class PageValues : public Generators, public testing::WithParamInterface<PageCase> {};

TEST_P(PageValues, AreWrittenFromTheBoxes) {
    const PageCase& c = GetParam();
    Main& m = start();
    type("Hi");
    rtb().setSelStart(0);
    rtb().setSelLength(2);
    m.tags().process_comm("!NewDoc");
    Create_Dialog* d = m.generators().create_dialog();
    typeInto(d, "Doc_Title", c.title);
    typeInto(d, "Graphic_Path", c.graphic);
    typeInto(d, "Background_Color", c.background);
    click(d, "OK");
    EXPECT_EQ(line(rtb().text(), 4), c.titleLine);
    EXPECT_EQ(line(rtb().text(), 7), c.bodyLine);
    // The selection is wrapped into the body and stays selected.
    EXPECT_EQ(line(rtb().text(), 9), "Hi");
    EXPECT_EQ(rtb().selText(), "Hi");
    // Typed colours are the page's, not the remembered ones.
    EXPECT_EQ(m.generators().bgr_bc, 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PageValues,
    testing::Values(PageCase{"Typed", "Home", "back.gif", "#FFFFFF", "<Title>Home</Title>",
                             "<Body Background=\"back.gif\" BGColor=#FFFFFF Text=#000000 "
                             "Link=#0000FF VLink=#FF00FF ALink=#FF0000>"},
                    PageCase{"ParenthesisIsAPlaceholder", "(New) Home", "(none)", "#FFFFFF",
                             "<Title></Title>",
                             "<Body Background=\"\" BGColor=#FFFFFF Text=#000000 Link=#0000FF "
                             "VLink=#FF00FF ALink=#FF0000>"},
                    PageCase{"DriveDropped", "", "C:\\web\\back.gif", "red", "<Title></Title>",
                             "<Body Background=\"\\web\\back.gif\" BGColor=red Text=#000000 "
                             "Link=#0000FF VLink=#FF00FF ALink=#FF0000>"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PageDialog, SelectAndSetDefaultsChangeTheRememberedColours) {
    Main& m = start();
    m.tags().process_comm("!NewDoc");
    Create_Dialog* d = m.generators().create_dialog();
    ui.pickColor(QColor(Qt::red));
    click(d, "Select_B_Color");
    // The remembered colours keep blue in the high byte and red in the low one: pure red is
    // 0x0000FF here and #FF0000 in the box.
    EXPECT_EQ(m.generators().bgr_bc, 0x0000FF);
    EXPECT_EQ(box(d, "Background_Color"), "#FF0000");
    // The picked background also becomes the base of the visited-link sample, whose own colour is
    // set as its text further down.
    EXPECT_EQ(d->Sample_VL->palette().color(QPalette::Base), QColor(Qt::red));
    ui.pickColor(QColor(0, 0x80, 0));
    click(d, "Select_VL_color");
    EXPECT_EQ(m.generators().bgr_vl, 0x008000);
    EXPECT_EQ(d->Sample_VL->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    // A typed colour gives way to the remembered ones; a cancelled picker changes nothing.
    typeInto(d, "Text_Color", "navy");
    // No colour stands for a cancelled picker. bgr_tc was 0 all along, hence #000000 in the box in
    // place of navy.
    ui.pickColor(std::nullopt);
    click(d, "Select_T_Color");
    EXPECT_EQ(m.generators().bgr_tc, 0);
    EXPECT_EQ(box(d, "Text_Color"), "#000000");
    typeInto(d, "Doc_Title", "Home");
    // Restoring the defaults undoes the picks made above and also puts the title back to its
    // placeholder.
    click(d, "SetDef");
    EXPECT_EQ(box(d, "Background_Color"), "#FFFFFF");
    EXPECT_EQ(box(d, "Visited_Link"), "#FF00FF");
    EXPECT_EQ(box(d, "Doc_Title"), "(Document Title)");
    EXPECT_EQ(m.generators().bgr_bc, 0xFFFFFF);
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(PageDialog, RemembersTheColoursFromOneRunToTheNext) {
    Main& m = start();
    m.tags().process_comm("!NewDoc");
    ui.pickColor(QColor(0x12, 0x34, 0x56));
    click(m.generators().create_dialog(), "Select_L_Color");
    // Cancel gives up the page but not the picked colour, which is remembered at the moment of
    // picking.
    click(m.generators().create_dialog(), "Cancel");
    // Called by hand to end the first run; the next start() then builds a new store on the same
    // settings folder. The framework's own call afterwards ends the second run.
    TearDown();
    start().tags().process_comm("!NewDoc");
    EXPECT_EQ(box(main->generators().create_dialog(), "Link_Color"), "#123456");
}

TEST_F(PageDialog, BrowseTakesTheBackgroundPicture) {
    Main& m = start();
    QDir(dir.path()).mkdir("pics");
    const QString picture = file("pics/back.gif", "GIF89a");
    // Starts one folder above the picture, so that the check at the end can tell that defgrfdir
    // has moved to pics.
    m.generators().defgrfdir = dir.path();
    m.tags().process_comm("!NewDoc");
    Create_Dialog* d = m.generators().create_dialog();
    // The new page is not saved yet: the chooser first suggests saving it, which is declined.
    ui.answer(Ui::Answer::No);
    ui.chooseFile(picture);
    click(d, "browse_for_graphic");
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked.first().title, "File not saved");
    EXPECT_EQ(ui.asked.last().request.title, "Select Background Graphic");
    EXPECT_EQ(
        ui.asked.last().request.filter,
        "Graphic Files|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.webp;*.svg;*.avif;*.ico|All Files|*.*");
    EXPECT_EQ(box(d, "Graphic_Path"), picture);
    EXPECT_EQ(m.generators().defgrfdir, dir.path() + "/pics");
    EXPECT_TRUE(d->isVisible());
}

// In tag commands a bar marks where the selection goes and a grave accent becomes a line break.
// Here both come from the user, typed and through the file chooser, and must reach the page
// unchanged.
TEST_F(PageDialog, BarsAndGraveAccentsInTheTitleAndPictureAreText) {
    Main& m = start();
    QDir(dir.path()).mkdir("pics");
    const QString picture = file("pics/a|b`c.gif", "GIF89a");
    type("Hi");
    rtb().setSelStart(0);
    rtb().setSelLength(2);
    m.tags().process_comm("!NewDoc");
    Create_Dialog* d = m.generators().create_dialog();
    typeInto(d, "Doc_Title", "Q|A `word`");
    ui.answer(Ui::Answer::No);
    ui.chooseFile(picture);
    click(d, "browse_for_graphic");
    click(d, "OK");
    EXPECT_EQ(line(rtb().text(), 4), "<Title>Q|A `word`</Title>");
    EXPECT_EQ(line(rtb().text(), 7), "<Body Background=\"" + picture +
                                         "\" BGColor=#FFFFFF Text=#000000 Link=#0000FF "
                                         "VLink=#FF00FF ALink=#FF0000>");
    // The selection still goes into the body, where the skeleton's own marker stands.
    EXPECT_EQ(line(rtb().text(), 9), "Hi");
    EXPECT_EQ(rtb().selText(), "Hi");
    EXPECT_EQ(line(rtb().text(), 13), "</HTML>");
}

class CancelledPage : public Generators, public testing::WithParamInterface<CancelCase> {};

// The row brings its own function for giving up the dialog, so the same checks serve for the
// different ways of doing it.
TEST_P(CancelledPage, LeavesTheDocumentAndBringsThePalettesBack) {
    Main& m = start();
    Palette& p = palette();
    type("text");
    m.tags().process_comm("!NewDoc");
    GetParam().cancel(*m.generators().create_dialog());
    EXPECT_EQ(rtb().text(), "text");
    EXPECT_TRUE(p.isVisible());
    settle();
    EXPECT_EQ(m.generators().create_dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelledPage, kCancelWays,
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PageDialog, NewHtmlDocumentOpensABlankDocumentAndTheDialog) {
    Main& m = start();
    type("first");
    trigger("NewHTML");
    // The skeleton must go into the second document, which is why the first one's text is looked
    // at again at the end.
    EXPECT_EQ(m.files_open, 2);
    ASSERT_NE(m.generators().create_dialog(), nullptr);
    click(m.generators().create_dialog(), "OK");
    EXPECT_TRUE(rtb().text().startsWith("<HTML>\n"));
    EXPECT_EQ(m.documents().first()->RTB1->text(), "first");
}

TEST_F(PageDialog, HelpShowsItsTopic) {
    Main& m = start();
    m.help_file = TAGSMITH_HELP_FILE;
    m.tags().process_comm("!NewDoc");
    click(m.generators().create_dialog(), "Help");
    ASSERT_NE(m.help_viewer(), nullptr);
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic117");
}

} // namespace
