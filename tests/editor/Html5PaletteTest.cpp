/*
 * Clicks the template tabs of the palettes in HTML5 markup and compares the resulting page with a
 * kept one. Each row of the table gives a palette, the tabs to click, a body with "^" for the
 * caret and a text to type afterwards. The body is wrapped into a full page, the clicks and the
 * typing change it in the editor, and KeptPages::compare returns an empty text when the result
 * matches. A separate test builds a page from nothing with the structure tabs, where the order of
 * the clicks matters.
 */
#include "Html5PaletteFixture.h"
#include "support/KeptPages.h"

#include <QLocale>

namespace {

// The palettes in today's markup: each tab that holds a template is clicked into a page made
// so that what it writes belongs there, and the whole page is kept and checked.
class Html5Palettes : public Html5PaletteFixture {
protected:
    Main& startHtml5() { return startIn(Markup::Html5); }
};

// The name does double duty: it goes into the wrapped page and, after "palette-", names the kept
// page, so renaming a row means renaming its kept page as well.
struct Html5PaletteRow {
    const char* name;
    int palette;
    QStringList tabs;
    // What belongs in the body around the caret ("^").
    QString body;
    QString typed;
};

class Html5PaletteTabs : public Html5Palettes,
                         public testing::WithParamInterface<Html5PaletteRow> {};

TEST_P(Html5PaletteTabs, WriteAValidPage) {
    const Html5PaletteRow& row = GetParam();
    startHtml5();
    page(KeptPages::wrap(row.name, row.body));
    // The caret is not moved between clicks, so each tab writes where the one before left it:
    // "<Tr>" then "<Td>" puts the cell inside the new row.
    for (const QString& caption : row.tabs) {
        click(row.palette, caption);
    }
    // Typed at the caret the template left, so a template that leaves it in the wrong place shows
    // up as a wrong page.
    type(row.typed);
    // A click on a palette must give the focus back to the editor, or the user's typing would go
    // nowhere.
    EXPECT_TRUE(rtb().hasFocus());
    EXPECT_EQ(KeptPages::compare(QStringLiteral("palette-") + row.name, rtb().text()), "");
}

// The %1 takes the part of the body with the caret, so a row or a field stands inside the elements
// it needs around it.
const QString kRowsPage = QStringLiteral("<table>\n<tbody>\n%1\n</tbody>\n</table>");
const QString kFormPage = QStringLiteral("<form action=\"/send\" method=\"post\">\n%1\n"
                                         "<p><button type=\"submit\">Send</button></p>\n</form>");

// Each body suits what its tab writes: headings and lists start straight in the body, inline
// styles inside a paragraph, a list item inside a list. The DocLnk row also holds a heading with
// the id "linkname" as the target of its link. Rows whose tab leaves nothing to fill in have an
// empty typed text.
INSTANTIATE_TEST_SUITE_P(
    EveryTemplate, Html5PaletteTabs,
    testing::Values(
        Html5PaletteRow{"unlist", 0, {"Unlist"}, "^", "First"},
        Html5PaletteRow{"orlist", 0, {"OrList"}, "^", "First"},
        Html5PaletteRow{"li", 0, {"<Li>"}, "<ul>\n<li>One</li>\n^\n</ul>", "Two"},
        Html5PaletteRow{"br", 1, {"<Br>"}, "<p>One^two</p>", ""},
        Html5PaletteRow{"p", 1, {"<P>"}, "^", "Text"},
        Html5PaletteRow{"center", 1, {"Center"}, "^", "Centred"},
        Html5PaletteRow{"bold", 1, {"Bold"}, "<p>^</p>", "Bold"},
        Html5PaletteRow{"italic", 1, {"Italic"}, "<p>^</p>", "Italic"},
        Html5PaletteRow{"underline", 1, {"Underline"}, "<p>^</p>", "Underlined"},
        Html5PaletteRow{"strike", 1, {"Strike"}, "<p>^</p>", "Struck"},
        Html5PaletteRow{"tt", 1, {"<tt>"}, "<p>^</p>", "code"},
        Html5PaletteRow{"hr", 1, {"<Hr>"}, "<p>Above</p>\n^\n<p>Below</p>", ""},
        Html5PaletteRow{"comment", 1, {"Comment"}, "^", " here"},
        Html5PaletteRow{"barelnk", 2, {"BareLnk"}, "<p>^</p>", "Link"},
        Html5PaletteRow{"bareimg", 2, {"BareImg"}, "<p>^</p>", "picture.png"},
        Html5PaletteRow{
            "doclnk", 2, {"DocLnk"}, "<p>^</p>\n<h2 id=\"linkname\">Here</h2>", "To here"},
        Html5PaletteRow{"docref", 2, {"DocRef"}, "<p>^</p>", "Here"},
        Html5PaletteRow{"tr", 3, {"<Tr>", "<Td>"}, kRowsPage.arg("^"), "Cell"},
        Html5PaletteRow{"td", 3, {"<Td>"}, kRowsPage.arg("<tr><td>One</td>^</tr>"), "Two"},
        Html5PaletteRow{"font", 4, {"Font"}, "<p>^</p>", "Text"},
        Html5PaletteRow{"h1", 4, {"<H1>"}, "^", "Heading"},
        Html5PaletteRow{"h2", 4, {"<H2>"}, "^", "Heading"},
        Html5PaletteRow{"h3", 4, {"<H3>"}, "^", "Heading"},
        Html5PaletteRow{"h4", 4, {"<H4>"}, "^", "Heading"},
        Html5PaletteRow{"h5", 4, {"<H5>"}, "^", "Heading"},
        Html5PaletteRow{"h6", 4, {"<H6>"}, "^", "Heading"},
        Html5PaletteRow{"font-plus1", 4, {"Font+1"}, "<p>^</p>", "Larger"},
        Html5PaletteRow{"font-plus2", 4, {"Font+2"}, "<p>^</p>", "Larger"},
        Html5PaletteRow{"font-minus1", 4, {"Font-1"}, "<p>^</p>", "Smaller"},
        Html5PaletteRow{"font-minus2", 4, {"Font-2"}, "<p>^</p>", "Smaller"},
        Html5PaletteRow{"newform", 5, {"NewForm"}, "^", "<button type=\"submit\">Send</button>"},
        Html5PaletteRow{"textarea", 5, {"TextArea"}, kFormPage.arg("<p>^</p>"), "Text"},
        Html5PaletteRow{"marquee", 5, {"Marquee"}, "^", "Moving"}),
    [](const testing::TestParamInfo<Html5PaletteRow>& row) {
        // gtest does not accept hyphens in test names, so "font-plus1" runs as "fontplus1"; the
        // kept page's name keeps its hyphen.
        return QString::fromLatin1(row.param.name).remove(u'-').toStdString();
    });

TEST_F(Html5Palettes, TheStructureTabsBuildAWholePage) {
    const QLocale before;
    // Set before the window starts, so that the page does not vary with the language of the
    // machine, and put back before the comparison.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    startHtml5();
    page("<!DOCTYPE html>\n^");
    click(0, "<HTML>");
    click(0, "<Head>");
    rtb().setSelText("<meta charset=\"UTF-8\">\n");
    click(0, "<Title>");
    type("Page");
    // "</head>" is 7 characters long, so the caret lands just behind it and the body starts on a
    // line after the head.
    rtb().setSelStart(static_cast<int>(rtb().text().indexOf("</head>") + 7));
    rtb().setSelText("\n");
    click(0, "<Body>");
    type("Hello");
    QLocale::setDefault(before);
    EXPECT_EQ(KeptPages::compare("palette-structure", rtb().text()), "");
}

} // namespace
