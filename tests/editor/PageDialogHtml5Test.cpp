#include "Html5Generators.h"
#include "generators/Form_dialog.h"
#include "generators/Table_Dialog.h"

#include <QLocale>

namespace {

struct SkeletonRow {
    const char* name;
    const char* title;
    const char* graphic;
    const char* lang;
    // The five colour boxes, or nullptr to leave the remembered colour.
    const char* colours[5];
    const char* kept;
};

class SkeletonPages : public Html5Generators, public testing::WithParamInterface<SkeletonRow> {};

TEST_P(SkeletonPages, AreValidPagesWithTheSelectionInTheBody) {
    const SkeletonRow& r = GetParam();
    Main& m = startHtml5();
    type("Welcome");
    rtb().setSelStart(0);
    rtb().setSelLength(7);
    m.tags().process_comm("!NewDoc");
    Create_Dialog* d = m.generators().create_dialog();
    EXPECT_TRUE(d->Doc_Lang->isVisible());
    typeInto(d, "Doc_Title", r.title);
    typeInto(d, "Graphic_Path", r.graphic);
    typeInto(d, "Doc_Lang", r.lang);
    const char* boxes[] = {"Background_Color", "Text_Color", "Link_Color", "Active_Link",
                           "Visited_Link"};
    for (int i = 0; i < 5; ++i) {
        if (r.colours[i]) {
            typeInto(d, boxes[i], r.colours[i]);
        }
    }
    click(d, "OK");
    EXPECT_EQ(KeptPages::compare(r.kept, rtb().text()), "");
    // The selection is wrapped into the body and stays selected, as in the classic page.
    EXPECT_EQ(rtb().selText(), "Welcome");
    EXPECT_TRUE(afterCaret().startsWith("Welcome\n\n</body>"));
    EXPECT_EQ(m.generators().bgr_bc, 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SkeletonPages,
    testing::Values(
        SkeletonRow{"Untouched",
                    "(Document Title)",
                    "(Path to Graphic File)",
                    "en",
                    {},
                    "dialog-skeleton-untouched"},
        SkeletonRow{"Picture", "Home", "C:\\images\\back.gif", "en", {}, "dialog-skeleton-picture"},
        SkeletonRow{
            "NoColours", "Plain", "", "en", {"", "", "", "", ""}, "dialog-skeleton-no-colours"},
        // A colour that could end the style block is left out; a colour name stays.
        SkeletonRow{"TypedColours",
                    "Fish & Chips <today>",
                    "my \"best\" back.gif",
                    "en",
                    {"navy", "red;}</style>", "rgb(0, 128, 0)", nullptr, "#ff00ff"},
                    "dialog-skeleton-typed-colours"},
        SkeletonRow{"Language", "Colour", "", "en-GB", {}, "dialog-skeleton-lang-en-gb"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Html5Generators, TheSkeletonOffersTheLocaleLanguageAndLeavesTheCaretInTheBody) {
    Main& m = startHtml5();
    m.tags().process_comm("!NewDoc");
    Create_Dialog* d = m.generators().create_dialog();
    const QString lang = QLocale::system().bcp47Name();
    EXPECT_EQ(box(d, "Doc_Lang"), lang);
    click(d, "OK");
    EXPECT_EQ(line(rtb().text(), 2), "<html lang=\"" + lang + "\">");
    EXPECT_EQ(line(rtb().text(), 5), "<meta charset=\"UTF-8\">");
    EXPECT_EQ(line(rtb().text(), 7), "<title>Untitled</title>");
    EXPECT_EQ(rtb().selLength(), 0);
    EXPECT_EQ(afterCaret(), "\n\n</body>\n\n</html>\n");
}

// A page names the encoding it is saved in. Today's HTML knows UTF-8 alone, so a page kept in
// a document read as Windows-1252 is kept as the same page in UTF-8, its one difference shown.
TEST_F(Html5Generators, TheSkeletonNamesTheCharsetTheDocumentWasReadIn) {
    Main& m = startHtml5();
    m.do_open(file("old.html", "caf\xE9"));
    ASSERT_EQ(doc().encoding, Encoding::Windows1252);
    rtb().setSelStart(0);
    rtb().setSelLength(4);
    type("Bonjour");
    rtb().setSelStart(0);
    rtb().setSelLength(7);
    skeleton("Old page");
    const QString page = rtb().text();
    EXPECT_EQ(line(page, 5), "<meta charset=\"windows-1252\">");
    EXPECT_EQ(KeptPages::compare("dialog-skeleton-charset",
                                 QString(page).replace("windows-1252", "UTF-8")),
              "");
    EXPECT_NE(m.do_save(), 0);
    EXPECT_EQ(doc().encoding, Encoding::Windows1252);
    EXPECT_TRUE(contents(dir.path() + "/old.html").contains("<meta charset=\"windows-1252\">"));
    // A new document is UTF-8, and says so.
    m.do_new(1);
    type("Bonjour");
    rtb().setSelStart(0);
    rtb().setSelLength(7);
    skeleton("Old page");
    EXPECT_EQ(KeptPages::compare("dialog-skeleton-charset", rtb().text()), "");
}

// The boxes of today's markup do not show in the classic dialogs, which stay as they were.
TEST_F(Generators, ClassicDialogsShowNoneOfTodaysBoxes) {
    Main& m = start();
    m.tags().process_comm("!NewDoc");
    EXPECT_FALSE(m.generators().create_dialog()->Doc_Lang->isVisible());
    click(m.generators().create_dialog(), "Cancel");
    m.tags().process_comm("!NewTable");
    EXPECT_FALSE(m.generators().table_dialog()->spacing->isVisible());
    EXPECT_FALSE(m.generators().table_dialog()->padding->isVisible());
    click(m.generators().table_dialog(), "Cancel");
    m.tags().process_comm("!InputField");
    EXPECT_FALSE(m.generators().form_dialog()->V_shown->isVisible());
    EXPECT_EQ(control<QComboBox>(m.generators().form_dialog(), "InputType").count(), 8);
}

} // namespace
