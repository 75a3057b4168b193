/*
 * Checks the rewriting of references in pages after files of a site folder were renamed. A single
 * rewriter, built from the folder's path and a map of old names to new ones, is run over a table
 * of small pages, each paired with the text it must become or with null if it must stay as it is.
 * The table covers where a reference may stand, how its address may be written, and which
 * addresses lead elsewhere. A separate test checks which file names count as holding references at
 * all.
 */
#include "sitetools/ReferenceRewriter.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The strings are UTF-8, with bytes above 127 written as hex escapes.
struct RewriteCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest asks.
    const char* name;
    const char* page;
    const char* rewritten; // nullptr: the page stays as it is
};

class ReferenceRewriting : public testing::TestWithParam<RewriteCase> {
protected:
    // A site in /web/site, whose files were renamed to their lower-case names.
    const ReferenceRewriter rewriter{
        "/web/site",
        {{"Hero_Banner.JPG", "hero_banner.jpg"},
         {"About.HTM", "about.htm"},
         {"My Photo.PNG", "my photo.png"},
         {QString::fromUtf8("CAF\xC3\x89.GIF"), QString::fromUtf8("caf\xC3\xA9.gif")},
         {QString::fromUtf8("\xC4\xB0") + "con.SVG", QString::fromUtf8("\xC4\xB0"
                                                                       "con.SVG")
                                                         .toLower()},
         {"Style.CSS", "style.css"}}};
};

TEST_P(ReferenceRewriting, ReferencesToRenamedFilesOfTheFolderTakeTheNewNames) {
    const QString page = QString::fromUtf8(GetParam().page);
    // For a null entry the page itself is expected, so the row fails if a single character
    // changes.
    const QString expected = GetParam().rewritten ? QString::fromUtf8(GetParam().rewritten) : page;
    const QString rewritten = rewriter.rewrite(page);
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(rewritten.toStdString(), expected.toStdString());
    // What was rewritten names no renamed file any more.
    EXPECT_TRUE(rewriter.edits(rewritten).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReferenceRewriting,
    testing::Values(
        RewriteCase{"BareName", R"t(<img src="Hero_Banner.JPG">)t",
                    R"t(<img src="hero_banner.jpg">)t"},
        RewriteCase{"DotSlash", R"t(<img src="./Hero_Banner.JPG">)t",
                    R"t(<img src="./hero_banner.jpg">)t"},
        RewriteCase{"QueryAndFragmentKept", R"t(<a href="About.HTM?Part=Two#Top">)t",
                    R"t(<a href="about.htm?Part=Two#Top">)t"},
        RewriteCase{"FragmentKept", R"t(<a href="About.HTM#Top">)t",
                    R"t(<a href="about.htm#Top">)t"},
        RewriteCase{"SingleQuotes", R"t(<img src='Hero_Banner.JPG'>)t",
                    R"t(<img src='hero_banner.jpg'>)t"},
        RewriteCase{"NoQuotes", R"t(<img src=Hero_Banner.JPG alt=x>)t",
                    R"t(<img src=hero_banner.jpg alt=x>)t"},
        RewriteCase{"BlanksAroundTheEqualsSign", "<A href =\"About.HTM\" alt=\"\">",
                    "<A href =\"about.htm\" alt=\"\">"},
        RewriteCase{"BlanksInsideTheQuotes", R"t(<a href=" About.HTM ">)t",
                    R"t(<a href=" about.htm ">)t"},
        RewriteCase{"AttributeInCapitals", R"t(<IMG SRC="Hero_Banner.JPG">)t",
                    R"t(<IMG SRC="hero_banner.jpg">)t"},
        RewriteCase{"Background", R"t(<body background="Hero_Banner.JPG">)t",
                    R"t(<body background="hero_banner.jpg">)t"},
        RewriteCase{"LinkedStyleSheet", R"t(<link rel=stylesheet href="Style.CSS">)t",
                    R"t(<link rel=stylesheet href="style.css">)t"},
        RewriteCase{"PrefixedAttribute", R"t(<use xlink:href="About.HTM#a">)t",
                    R"t(<use xlink:href="about.htm#a">)t"},
        RewriteCase{"Srcset", R"t(<img srcset="Hero_Banner.JPG 1x, My%20Photo.PNG 2x">)t",
                    R"t(<img srcset="hero_banner.jpg 1x, my%20photo.png 2x">)t"},
        RewriteCase{"SrcsetAddressEndedByItsComma",
                    R"t(<img srcset="About.HTM, Hero_Banner.JPG 2x">)t",
                    R"t(<img srcset="about.htm, hero_banner.jpg 2x">)t"},
        // As in a browser, an address goes on up to a blank: this one holds a comma.
        RewriteCase{"SrcsetCommaInsideAnAddress", R"t(<img srcset="Hero_Banner.JPG,About.HTM">)t",
                    nullptr},
        RewriteCase{
            "CssUrl",
            R"t(<style>b{background:url(Hero_Banner.JPG)} i{x:URL( 'About.HTM' )}</style>)t",
            R"t(<style>b{background:url(hero_banner.jpg)} i{x:URL( 'about.htm' )}</style>)t"},
        RewriteCase{"StyleAttribute", R"t(<p style="background: url('Hero_Banner.JPG')">)t",
                    R"t(<p style="background: url('hero_banner.jpg')">)t"},
        RewriteCase{"PercentEscapesStayWhereTheyWere", R"t(<img src="My%20Photo.PNG">)t",
                    R"t(<img src="my%20photo.png">)t"},
        RewriteCase{"EscapedLetterIsLoweredEscaped", "<img src=\"CAF%C3%89.GIF\">",
                    "<img src=\"caf%C3%A9.gif\">"},
        RewriteCase{"SmallHexDigitsStaySmall",
                    "<img src=\"%48ero_Banner.JPG\"><img "
                    "src=\"CAF%c3%89.GIF\">",
                    "<img src=\"%68ero_banner.jpg\"><img src=\"caf%c3%a9.gif\">"},
        RewriteCase{"LettersAsTheyAre", "<img src=\"CAF\xC3\x89.GIF\"><img src=\"My Photo.PNG\">",
                    "<img src=\"caf\xC3\xA9.gif\"><img src=\"my photo.png\">"},
        RewriteCase{"LowerCaseOfAnotherLengthIsEscapedWhole", "<img src=\"%C4%B0con.SVG\">",
                    "<img src=\"i%CC%87con.svg\">"},
        RewriteCase{"BackIntoTheFolder", R"t(<img src="../site/Hero_Banner.JPG">)t",
                    R"t(<img src="../site/hero_banner.jpg">)t"},
        RewriteCase{"BackslashesAsABrowserTakesThem", R"t(<img src="pics\..\Hero_Banner.JPG">)t",
                    R"t(<img src="pics\..\hero_banner.jpg">)t"},
        RewriteCase{"LineBreaksAroundStay",
                    "a\r\n<img src=\"Hero_Banner.JPG\">\r\n<a href=About.HTM>",
                    "a\r\n<img src=\"hero_banner.jpg\">\r\n<a href=about.htm>"},
        RewriteCase{"SubFolderLeftAlone", R"t(<img src="pics/Hero_Banner.JPG">)t", nullptr},
        RewriteCase{"OtherFolderLeftAlone", R"t(<img src="../other/Hero_Banner.JPG">)t", nullptr},
        RewriteCase{"SchemesLeftAlone",
                    R"t(<img src="http://example.com/Hero_Banner.JPG"><a href="mailto:About.HTM">)t"
                    R"t(<a href="file:About.HTM"><img src="C:\site\Hero_Banner.JPG">)t",
                    nullptr},
        RewriteCase{"RootsLeftAlone",
                    R"t(<img src="/Hero_Banner.JPG"><img src="//host/Hero_Banner.JPG">)t"
                    R"t(<img src="\Hero_Banner.JPG">)t",
                    nullptr},
        RewriteCase{"OtherLetterCaseNamedNoFile", R"t(<img src="hero_banner.JPG">)t", nullptr},
        RewriteCase{"OtherAttributesLeftAlone",
                    R"t(<img data-src="Hero_Banner.JPG" alt="Hero_Banner.JPG">Hero_Banner.JPG)t",
                    nullptr},
        RewriteCase{"BrokenEscapesNameNoFile",
                    R"t(<img src="Hero_Banner%FF.JPG"><img src="Hero%_Banner.JPG">)t", nullptr},
        RewriteCase{"LineBreakInsideLeftAlone", "<img src=\"Hero_\nBanner.JPG\">", nullptr},
        RewriteCase{"UnclosedQuote", "<img src=\"Hero_Banner.JPG", nullptr},
        RewriteCase{"EmptyValues", R"t(<img src=""><a href='#x'><b style="url()">)t", nullptr}),
    [](const testing::TestParamInfo<RewriteCase>& row) { return std::string(row.param.name); });

// Decided from the name alone; no file of these names is made.
TEST(ReferenceRewriter, PagesAndStyleSheetsHoldReferences) {
    // The suffix is matched in either letter case, as About.HTML and Style.CSS show.
    for (const char* name : {"index.htm", "About.HTML", "a.shtml", "b.xhtml", "Style.CSS"}) {
        // The name is added to the message because a failure inside the loop would not tell which
        // one it was.
        EXPECT_TRUE(ReferenceRewriter::holds_references(name)) << name;
    }
    // "htm" and "css" are whole names without a dot, so they have no suffix and must be refused. A
    // script such as a.js is refused too.
    for (const char* name : {"logo.gif", "notes.txt", "htm", "css", "a.js"}) {
        EXPECT_FALSE(ReferenceRewriter::holds_references(name)) << name;
    }
}

} // namespace
