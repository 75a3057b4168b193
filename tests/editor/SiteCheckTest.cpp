/*
 * Tests the site check from its parts up to its report. Tables of rows put single inputs to the
 * style sheet reader, the two page readers and the link resolver, and small helpers turn the
 * answers into short words, so that a failing row prints what was found. The tests after them run
 * a SiteCheck over a folder, slice by slice, and compare what it found with a shared list or with
 * the report's full text. Both hold lines and columns of the fixture's pages, so moving text in
 * those pages means changing them here too.
 */
#include "checks/SiteCheck.h"

#include "GumboPageReader.h"
#include "checks/CssReader.h"
#include "checks/LinePlaces.h"
#include "checks/PageScan.h"
#include "checks/SiteLink.h"
#include "checks/SiteReport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// TAGSMITH_CHECKS_FIXTURES has to be a string literal, as the compiler joins it to "/site" here.
// Tests that add links or change permissions do so in a copy, so this folder stays the same for
// the others.
const QString kSiteFixture = QStringLiteral(TAGSMITH_CHECKS_FIXTURES "/site");

// GoogleTest prints a std::string as readable text, so a QString is turned into UTF-8 before it is
// compared. That is why the tables write an é as the two bytes C3 A9.
std::string siteCheckText(const QString& s) {
    return s.toStdString();
}

// What the CSS reader finds, as "url@offset" words.
std::vector<std::string> cssUrls(const char* css) {
    std::vector<std::string> out;
    // The view of a C string ends at its first zero byte, and offsets count from 0 at its start:
    // in a{b:URL(x.png)} the address begins at 8.
    for (const CssReader::Url& u : CssReader::read(QByteArrayView(css))) {
        out.push_back(siteCheckText(u.url) + "@" + std::to_string(u.offset));
    }
    return out;
}

struct CssRow {
    const char* name;
    const char* css;
    // In the order in which they stand in the sheet; an empty list says that nothing may be found.
    std::vector<std::string> urls;
};

// An offset points to the address itself, past bracket, blanks and quote: in url( "a b.png" ) the
// bracket is at 7, the blank at 8 and the quote at 9, which gives 10. Escapes are decoded, yet
// offsets count the sheet's own characters: u\72l takes 4 to 8 and the bracket 9, so x.png is at
// 10. A bare string is an address after @import or inside image-set(), so the "c.png" behind the
// closing bracket is left out.
const CssRow kCssRows[] = {
    {"UnquotedUrl", "a{background:url(x.png)}", {"x.png@17"}},
    {"QuotedUrlsBothQuotes", "a{b:url( \"a b.png\" ) url('c.png')}", {"a b.png@10", "c.png@26"}},
    {"UrlInAnyLetterCase", "a{b:URL(x.png)}", {"x.png@8"}},
    {"ImportString", "@import \"print.css\" screen;", {"print.css@9"}},
    {"ImportUrl", "@import url(print.css);", {"print.css@12"}},
    {"StringThatIsNoImport", "a{content:\"x.png\"}", {}},
    {"ImageSetStrings",
     "a{b:image-set(\"a.png\" 1x, url(b.png) 2x) \"c.png\"}",
     {"a.png@15", "b.png@30"}},
    {"CommentHidesUrl", "/* url(no.png) */a{b:url(yes.png)}", {"yes.png@25"}},
    {"StringHidesUrl", "a{content:\"url(no.png)\"}", {}},
    {"OtherFunctionEndingInUrl", "a{b:myurl(no.png)}", {}},
    {"HexEscapeInUrl", "a{b:url(caf\\e9 .png)}", {"caf\xC3\xA9.png@8"}},
    {"CharacterEscapeInString", "a{b:url(\"a\\\"b.png\")}", {"a\"b.png@9"}},
    {"EscapedNameIsUrl", "a{b:u\\72l(x.png)}", {"x.png@10"}},
    {"BadUnquotedUrlNamesNothing", "a{b:url(a b.png)} c{d:url(ok.png)}", {"ok.png@26"}},
    {"UnclosedCommentAtEnd", "a{b:url(x.png)} /* url(y.png)", {"x.png@8"}},
    {"StringCutByLineBreak", "@import \"a.css\n; a{b:url(z.png)}", {"z.png@25"}},
};

// TestWithParam hands one row to each run of the test, so a failing row is named and the others
// still run.
class CssReaderRows : public testing::TestWithParam<CssRow> {};

TEST_P(CssReaderRows, FindsTheUrlsWithTheirOffsets) {
    EXPECT_EQ(cssUrls(GetParam().css), GetParam().urls);
}

// The last argument names each test after its row. GoogleTest takes letters, digits and
// underscores there and wants no name twice within a suite.
INSTANTIATE_TEST_SUITE_P(SiteCheck, CssReaderRows, testing::ValuesIn(kCssRows),
                         [](const auto& row) { return std::string(row.param.name); });

// What the page reader finds: "url@line:column", with "+base" for one read from the base.
std::vector<std::string> pageReferences(const PageFacts& facts) {
    std::vector<std::string> out;
    for (const PageFacts::Reference& r : facts.references) {
        // The mark is written out with the place because a <base> counts from where it stands: a
        // reference before it goes without "+base".
        out.push_back(siteCheckText(r.url) + "@" + std::to_string(r.place.line) + ":" +
                      std::to_string(r.place.column) + (r.based ? "+base" : ""));
    }
    return out;
}

struct PageRow {
    const char* name;
    // Bytes rather than text, as the reader itself has to find the encoding: one row begins with a
    // byte order mark, and one holds E9 bytes that are no valid UTF-8 and are read as
    // Windows-1252.
    QByteArray page;
    std::vector<std::string> references;
};

// Lines and columns count from 1, and the place is that of the address, not of its tag: in <a
// href="  a.html "> the quote is column 9, the blanks are 10 and 11, and a.html starts at 12.
// Columns count UTF-16 units of the decoded text: after <p> the é takes one and the emoji two, so
// <a href= fills 7 to 14 and x.html is at 15. CR LF is one line break, and a lone CR is one as
// well.
const PageRow kPageRows[] = {
    {"HrefOfLinksAreasAndLinkElements",
     "<link rel=stylesheet href=s.css><a href=\"a.html\">a</a><map><area href='m.html'></map>",
     {"s.css@1:27", "a.html@1:42", "m.html@1:72"}},
    {"SrcOfEveryElementThatLoads",
     "<img src=i.png alt=\"\"><script src=s.js></script><iframe src=f.html></iframe>"
     "<audio src=a.ogg></audio><video src=v.webm poster=p.png></video><embed src=e.swf>"
     "<input type=IMAGE src=b.png><input type=text src=no.png><object data=o.svg></object>",
     {"i.png@1:10", "s.js@1:35", "f.html@1:61", "a.ogg@1:88", "v.webm@1:113", "p.png@1:127",
      "e.swf@1:152", "b.png@1:180", "o.svg@1:227"}},
    {"SourceAndTrackInMedia",
     "<video>\n<source src=\"v.mp4\">\n<track src=\"c.vtt\">\n</video>",
     {"v.mp4@2:14", "c.vtt@3:13"}},
    {"EachSrcsetCandidate",
     "<img alt=\"\" srcset=\"a.png 1x,b.png 2x, c.png\">",
     {"a.png@1:21", "b.png@1:30", "c.png@1:40"}},
    {"SrcsetOfSourceWithWidths",
     "<picture><source srcset=\"s.webp 480w, l.webp 1080w\"></picture>",
     {"s.webp@1:26", "l.webp@1:39"}},
    {"StyleElementAndAttribute",
     "<style>\nh1{background:url(h.png)}\n</style><p style=\"background:url('p.png')\">",
     {"h.png@2:19", "p.png@3:35"}},
    {"CharacterReferencesAreRead", "<a href=\"a.html?x=1&amp;y=2\">", {"a.html?x=1&y=2@1:10"}},
    {"BlanksAroundAnAddressAreDropped", "<a href=\"  a.html \">", {"a.html@1:12"}},
    {"BaseAppliesToWhatFollows",
     "<a href=before.html></a><base href=\"img/\"><img src=x.png>",
     {"before.html@1:9", "x.png@1:52+base"}},
    {"CommentsAndScriptsHoldNoReferences",
     "<!-- <a href=c.html> --><script>document.write('<img src=s.png>')</script>"
     "<textarea><a href=t.html></textarea>",
     {}},
    {"SvgLinks",
     "<svg><use href=\"icons.svg#star\"/><image xlink:href=\"p.png\"/></svg>",
     {"icons.svg#star@1:17", "p.png@1:53"}},
    {"TemplateContent", "<template><img src=t.png alt=\"\"></template>", {"t.png@1:20"}},
    {"CrLfAndLoneCrBreakLines",
     "<p>\r\n<a href=a.html>\r<a href=b.html>",
     {"a.html@2:9", "b.html@3:9"}},
    {"ColumnsCountCharactersNotBytes",
     "<p>\xC3\xA9\xF0\x9F\x98\x80<a href=x.html>",
     {"x.html@1:15"}},
    {"Windows1252PageIsDecoded", "<p>\xE9<a href=\"caf\xE9.png\">", {"caf\xC3\xA9.png@1:14"}},
    {"ByteOrderMarkIsNotAColumn", "\xEF\xBB\xBF<a href=x.html>", {"x.html@1:9"}},
    {"ARepeatedAttributeLeavesTheNextOneAlone", "<img alt alt src=x.png>", {"x.png@1:18"}},
};

class PageReaderRows : public testing::TestWithParam<PageRow> {};

// Each row is put to both readers, so a new row has to describe what the two agree on, places
// included.
TEST_P(PageReaderRows, FindsTheReferencesWithTheirPlaces) {
    EXPECT_EQ(pageReferences(PageScan::readPage(GetParam().page)), GetParam().references);
    // The parser that builds the whole tree finds the same.
    EXPECT_EQ(pageReferences(GumboPageReader::readPage(GetParam().page)), GetParam().references);
}

INSTANTIATE_TEST_SUITE_P(SiteCheck, PageReaderRows, testing::ValuesIn(kPageRows),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SiteCheckPageReader, NotesIdsNamesBaseAndImagesWithoutAlt) {
    // The page holds the counterexamples too: a name is a target on <a> but not on <p>, the second
    // <base> changes nothing, and an alt without a value is enough for y.png.
    const PageFacts facts = PageScan::readPage(
        "<h1 id=top-one>x</h1>\n<a name=old></a><p name=not-a-target>\n"
        "<base href=\"a/\"><base href=\"b/\">\n  <img src=x.png><img src=y.png alt>");
    EXPECT_EQ(facts.ids, (QSet<QString>{"top-one", "old"}));
    EXPECT_EQ(facts.base, "a/");
    ASSERT_EQ(facts.imagesWithoutAlt.size(), 1u);
    // The place is that of the <img> tag itself: two blanks stand before it on the fourth line,
    // hence column 3.
    EXPECT_EQ(facts.imagesWithoutAlt[0].line, 4);
    EXPECT_EQ(facts.imagesWithoutAlt[0].column, 3);
}

TEST(SiteCheckPageReader, StyleSheetsAreReadWithTheirPlaces) {
    // The places are again those of the addresses: @import ' fills columns 1 to 9 of the first
    // line, and b{c:url( fills 1 to 8 of the second. The single byte E9 is decoded to é.
    const PageFacts facts = PageScan::readStyleSheet("@import 'a.css';\r\nb{c:url(\xE9.png)}");
    EXPECT_EQ(pageReferences(facts), (std::vector<std::string>{"a.css@1:10", "\xC3\xA9.png@2:9"}));
}

TEST(SiteCheckLinePlaces, CountsFromAnyOffsetInAnyOrder) {
    const QByteArray text = "ab\ncd\r\nef";
    const LinePlaces places{QByteArrayView(text)};
    EXPECT_EQ(places.at(8).line, 3);
    EXPECT_EQ(places.at(8).column, 2);
    EXPECT_EQ(places.at(1).line, 1);
    EXPECT_EQ(places.at(1).column, 2);
    EXPECT_EQ(places.at(3).line, 2);
    EXPECT_EQ(places.at(3).column, 1);
}

struct LinkRow {
    const char* name;
    const char* url;
    const char* page;
    // Empty for a page without <base>: the address is then resolved from the page's own folder.
    const char* base;
    SiteLink::Kind kind;
    // Empty for links that stay on the page or lead out of the site, as these name no file to look
    // for.
    const char* path;
    // Null means no fragment at all, which the test compares with hasFragment.
    const char* fragment;
};

// From /site/a/p.html the base ../img/ gives the folder /site/img/, so x.png leads to
// /site/img/x.png. The base /img/page.html gives the same, as its last part is dropped. A leading
// slash stands for the site's folder, and .. cannot climb above it. The query is cut out and
// percent codes are decoded: b.html?q#part%202 leaves the path b.html and the fragment "part 2". A
// colon makes a scheme only when no slash comes before it.
const LinkRow kLinkRows[] = {
    {"Relative", "b.html", "/site/a/p.html", "", SiteLink::Kind::File, "/site/a/b.html", nullptr},
    {"Parent", "../b.html", "/site/a/p.html", "", SiteLink::Kind::File, "/site/b.html", nullptr},
    {"Rooted", "/img/x.png", "/site/a/p.html", "", SiteLink::Kind::File, "/site/img/x.png",
     nullptr},
    {"RootedStaysInTheSite", "/../../x.png", "/site/a/p.html", "", SiteLink::Kind::File,
     "/site/x.png", nullptr},
    {"PercentDecoded", "my%20photo.png", "/site/p.html", "", SiteLink::Kind::File,
     "/site/my photo.png", nullptr},
    {"PercentDecodedAsUtf8", "caf%C3%A9.png", "/site/p.html", "", SiteLink::Kind::File,
     "/site/caf\xC3\xA9.png", nullptr},
    {"QueryLeftOut", "s.css?v=3", "/site/p.html", "", SiteLink::Kind::File, "/site/s.css", nullptr},
    {"FragmentKeptApart", "b.html?q#part%202", "/site/p.html", "", SiteLink::Kind::File,
     "/site/b.html", "part 2"},
    {"OnlyAFragment", "#intro", "/site/p.html", "", SiteLink::Kind::Page, "", "intro"},
    {"OnlyAQuery", "?page=2", "/site/p.html", "", SiteLink::Kind::Page, "", nullptr},
    {"Backslashes", "img\\x.png", "/site/p.html", "", SiteLink::Kind::File, "/site/img/x.png",
     nullptr},
    {"Https", "https://example.org/x", "/site/p.html", "", SiteLink::Kind::Outside, "", nullptr},
    {"Mailto", "mailto:a@example.org", "/site/p.html", "", SiteLink::Kind::Outside, "", nullptr},
    {"Tel", "tel:+15551234", "/site/p.html", "", SiteLink::Kind::Outside, "", nullptr},
    {"Data", "data:image/png;base64,AAAA", "/site/p.html", "", SiteLink::Kind::Outside, "",
     nullptr},
    {"Javascript", "javascript:void(0)", "/site/p.html", "", SiteLink::Kind::Outside, "", nullptr},
    {"OtherHost", "//cdn.example.org/x.js", "/site/p.html", "", SiteLink::Kind::Outside, "",
     nullptr},
    {"ColonAfterASlashIsNoScheme", "a/b:c.html", "/site/p.html", "", SiteLink::Kind::File,
     "/site/a/b:c.html", nullptr},
    {"BaseFolder", "x.png", "/site/a/p.html", "../img/", SiteLink::Kind::File, "/site/img/x.png",
     nullptr},
    {"BaseFile", "x.png", "/site/a/p.html", "/img/page.html", SiteLink::Kind::File,
     "/site/img/x.png", nullptr},
    {"BaseOutside", "x.png", "/site/p.html", "https://example.org/", SiteLink::Kind::Outside, "",
     nullptr},
    {"FragmentStaysOnThePageWithABase", "#x", "/site/p.html", "img/", SiteLink::Kind::Page, "",
     "x"},
};

class SiteLinkRows : public testing::TestWithParam<LinkRow> {};

TEST_P(SiteLinkRows, LeadsWhereABrowserGoes) {
    const LinkRow& row = GetParam();
    const SiteLink::Target t =
        SiteLink::resolve(QString::fromUtf8(row.url), row.page, QStringLiteral("/site"), row.base);
    EXPECT_EQ(t.kind, row.kind);
    EXPECT_EQ(siteCheckText(t.path), row.path);
    EXPECT_EQ(t.hasFragment, row.fragment != nullptr);
    // A target without a fragment has to leave the text empty as well, not merely clear
    // hasFragment.
    EXPECT_EQ(siteCheckText(t.fragment), row.fragment ? row.fragment : "");
}

INSTANTIATE_TEST_SUITE_P(SiteCheck, SiteLinkRows, testing::ValuesIn(kLinkRows),
                         [](const auto& row) { return std::string(row.param.name); });

// The findings as "file:line:column kind severity", files below the site's folder.
std::vector<std::string> findings(const SiteCheck& check) {
    std::vector<std::string> out;
    // The slash is counted in, so that mid() below leaves img/unused.png and not /img/unused.png.
    const QString root = check.files().root() + "/";
    for (const Problem& p : check.problems()) {
        const char* severity = p.severity == Problem::Severity::Error     ? "error"
                               : p.severity == Problem::Severity::Warning ? "warning"
                                                                          : "info";
        out.push_back(siteCheckText(p.file.mid(root.size())) + ":" + std::to_string(p.line) + ":" +
                      std::to_string(p.column) + " " + siteCheckText(p.kind) + " " + severity);
    }
    return out;
}

// run() returns true once the check is finished and false when its deadline, here 16 ms, cut it
// short. The next call goes on from there, so the loop ends with a finished check.
void runToTheEnd(SiteCheck& check) {
    while (!check.run(QDeadlineTimer(16))) {
    }
}

// Every kind of finding once; every trap for a false one (a picture only in CSS, in a srcset,
// through <base>, by a percent-encoded name, with a query string, an @import-ed style sheet,
// a folder link to its index page, references in comments and scripts) stays quiet.
const std::vector<std::string> kFixtureFindings = {
    "img/unused.png:0:0 unreferenced-file info", "index.html:11:55 missing-fragment warning",
    "index.html:12:10 case-mismatch error",      "index.html:12:46 missing-file error",
    "index.html:14:1 img-no-alt warning",        "index.html:20:37 outside-link info",
};

TEST(SiteCheckFixture, FindsEachKindOnceAndNoFalseOne) {
    // The second argument is a page of the site. Other tests leave it out and expect the same
    // findings.
    SiteCheck check(kSiteFixture, kSiteFixture + "/about.html");
    runToTheEnd(check);
    EXPECT_EQ(findings(check), kFixtureFindings);
    EXPECT_EQ(check.page_count(), 5);
    // This is not the number of files in the site, which the report gives as 16, but the total
    // that files_done() climbs to.
    EXPECT_EQ(check.file_count(), 7);
    EXPECT_EQ(check.files_done(), 7);
}

// Copies the fixture below dir and returns the copy's folder, without a slash at its end. The copy
// lasts as long as dir, which deletes its contents when it goes out of scope.
QString copyOfTheFixture(const QTemporaryDir& dir) {
    const QString to = dir.path() + "/site";
    QDirIterator it(kSiteFixture, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // What mid() leaves still starts with its slash, so /index.html can be added to the new
        // folder as it is.
        const QString target = to + from.mid(kSiteFixture.size());
        // QFile::copy makes no folders and the iterator gives files only, so the folder is made
        // before the file. mkpath also succeeds when the folder is there already.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(from, target);
    }
    return to;
}

TEST(SiteCheckFixture, SymbolicLinkLoopsAreWalkedOnce) {
    QTemporaryDir dir;
    const QString site = copyOfTheFixture(dir);
    // The first link leads from sub up to the whole site. The second leads to the folder that
    // holds it, as a relative target is resolved from the link's own folder. A walk that followed
    // them without noticing would meet the same files under ever longer paths.
    ASSERT_TRUE(QFile::link(site, site + "/sub/loop"));
    ASSERT_TRUE(QFile::link("../sub", site + "/sub/again"));
    SiteCheck check(site);
    runToTheEnd(check);
    EXPECT_EQ(findings(check), kFixtureFindings);
}

TEST(SiteCheckFixture, ASliceEndsAtItsDeadlineAndCountsTheFilesDone) {
    SiteCheck check(kSiteFixture);
    qsizetype before = 0;
    int slices = 0;
    // A deadline of 0 has passed already when run() looks at it, so an unfinished slice still has
    // to get on by some step, or the check would never end.
    while (!check.run(QDeadlineTimer(0))) {
        EXPECT_GE(check.files_done(), before);
        // The count may stand still between slices but not fall, and it may not reach the total
        // while run() still returns false.
        EXPECT_LT(check.files_done(), check.file_count());
        before = check.files_done();
        // The bound turns a check that no longer advances into a failure instead of an endless
        // loop.
        ASSERT_LT(++slices, 100000);
    }
    EXPECT_EQ(check.files_done(), check.file_count());
    EXPECT_TRUE(check.done());
    // A finished check stays finished: a further call returns true even with no time left.
    EXPECT_TRUE(check.run(QDeadlineTimer(0)));
}

TEST(SiteCheckFixture, StoppingHalfwayLeavesNothingRunning) {
    // Each round destroys its check after a single slice. Nothing is expected in words: a crash or
    // a hang in the destructor is what would fail here, and it might not show in the first round.
    for (int i = 0; i < 20; ++i) {
        SiteCheck check(kSiteFixture);
        check.run(QDeadlineTimer(0));
    }
}

TEST(SiteCheckFixture, AnUnreadablePageIsAFindingAndItsFragmentsAreNotJudged) {
    QTemporaryDir dir;
    const QString site = copyOfTheFixture(dir);
    ASSERT_TRUE(QFile::setPermissions(site + "/about.html", QFileDevice::WriteOwner));
    // A user such as root reads the file whatever its permissions. The file is therefore tried
    // first, and the test is skipped where it still opens.
    if (QFile(site + "/about.html").open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "files here are readable whatever their permissions";
    }
    SiteCheck check(site);
    runToTheEnd(check);
    std::vector<std::string> expected = kFixtureFindings;
    // Element 1 is the fragment looked for in about.html, which cannot be judged when that page
    // cannot be read. It goes before the insertion, which would shift it to element 2. The new
    // finding comes first, as about.html sorts ahead of img and index.html.
    expected.erase(expected.begin() + 1);
    expected.insert(expected.begin(), "about.html:0:0 unreadable-file error");
    EXPECT_EQ(findings(check), expected);
}

TEST(SiteCheckReport, ListsTheFindingsByKindWithTheirPlaces) {
    SiteCheck check(kSiteFixture);
    runToTheEnd(check);
    const QString expected =
        "Site check of " + kSiteFixture +
        "\r\n16 files, 5 of them pages; 24 references; 6 findings.\r\n"
        "\r\nReferences to files that are not there (1)\r\n"
        "  index.html:12:46  No such file: \"missing.html\".\r\n"
        "\r\nReferences in another letter case than the file's (1)\r\n"
        "  index.html:12:10  \"Contact.html\" differs in letter case from the file "
        "\"contact.html\": a server that tells cases apart will not find it.\r\n"
        "\r\nFragments that name no id of their page (1)\r\n"
        "  index.html:11:55  No id \"team\" in about.html.\r\n"
        "\r\nPictures without alt (1)\r\n"
        "  index.html:14:1  <img> without alt: give it a text to show in its stead (alt=\"\" for "
        "one that only decorates).\r\n"
        "\r\nFiles nothing refers to (1)\r\n"
        "  img/unused.png  Nothing in the site refers to this file.\r\n"
        "\r\nOutside links (listed, not checked) (1)\r\n"
        "  index.html:20:37  Outside link, not checked: https://example.org/\r\n";
    EXPECT_EQ(siteCheckText(SiteReport::text(check)), siteCheckText(expected));
}

TEST(SiteCheckReport, SaysSoWhenThereIsNothingToMend) {
    QTemporaryDir dir;
    // Nothing refers to this index.html, and it is still not reported as an unreferenced file.
    QFile page(dir.path() + "/index.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Nothing here.</p>");
    // Closing writes out what QFile still holds in its buffer, so that the check finds the text in
    // the file.
    page.close();
    SiteCheck check(dir.path());
    runToTheEnd(check);
    EXPECT_TRUE(SiteReport::text(check).endsWith("\r\n\r\nNo problems found.\r\n"));
}

} // namespace
