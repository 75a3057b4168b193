/*
 * Runs the editor's cross-reference commands on small folders of files and compares the table they
 * write with the expected text. A table test lays its files into a folder named site, opens a page
 * from there so that the document has a folder, triggers the menu item and reads the text of the
 * document the command opens. Expected rows come from shared helpers, while one test spells out
 * the bytes so that the format is also pinned without them. The last test leaves the editor aside
 * and holds NameMatcher against a plain substring search.
 */
#include "FileConditions.h"
#include "MainFixture.h"
#include "sitetools/NameMatcher.h"

#include <QDir>
#include <set>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<const char*, QByteArray>>;

// start() has to come before runFrom() and run(), which work through main. make() is separate so
// that a test can change the files before the command runs, as the one with the unreadable page
// does.
class CrossReferenceFixture : public MainFixture {
protected:
    // Makes the folder "site" with these files.
    void make(const Files& files) {
        // mkpath also succeeds when the folder is already there, so a test may put sub-folders
        // into site before calling run().
        QDir().mkpath(dir.path() + "/site");
        for (const auto& [name, bytes] : files) {
            file(QStringLiteral("site/") + QString::fromUtf8(name), bytes);
        }
    }
    // Opens the page and runs the command; the new document's text.
    QString runFrom(const char* page, const char* item) {
        main->do_open(dir.path() + "/site/" + QString::fromUtf8(page));
        trigger(item);
        return rtb().fileText();
    }
    // The first entry of files is the page that gets opened, so the list must not be empty.
    QString run(const Files& files, const char* item) {
        make(files);
        return runFrom(files.front().first, item);
    }
    // leftJustified pads but does not cut: p.htm gets 25 spaces before the bar, while a name of 30
    // characters or more has the bar straight after it.
    static QString line(const QString& name, const QString& list) {
        return name.leftJustified(30) + "|  " + list + "\r\n";
    }
    // Each row already ends in its own line break, so the rows are joined with nothing between
    // them.
    static QString table(const QStringList& lines) {
        return "Resource File                 |  References\r\n" + QString(61, '_') + "\r\n" +
               lines.join(QString());
    }
};

using CrossReference = CrossReferenceFixture;

// The example of the table's description: index.htm mentions logo.gif and news.htm, news.htm
// mentions logo.gif, old.gif is mentioned nowhere.
const Files kExample = {{"index.htm", "<img src=\"LOGO.GIF\"><a href=\"news.htm\">news</a>"},
                        {"news.htm", "<img src=\"logo.gif\">"},
                        {"logo.gif", "GIF89a"},
                        {"old.gif", "GIF89a"}};

TEST_F(CrossReference, TheFullTableIsWrittenByteForByte) {
    start();
    const QString text = run(kExample, "CrossRefA");
    const QByteArray expected = "Resource File                 |  References\r\n"
                                "_____________________________________________________________\r\n"
                                "index.htm                     |  *** None ***\r\n"
                                "logo.gif                      |  index.htm,news.htm\r\n"
                                "news.htm                      |  index.htm\r\n"
                                "old.gif                       |  *** None ***\r\n";
    EXPECT_EQ(text.toUtf8(), expected);
    // The table is a new document without a path: its title stands in filename, and it counts as
    // changed although nobody typed in it.
    EXPECT_EQ(doc().filename, "Cross-Reference Table: All Files");
    EXPECT_TRUE(doc().noname);
    EXPECT_TRUE(doc().datachanged);
    EXPECT_EQ(main->files_open, 3); // the blank document of the start, the page, the table
    EXPECT_EQ(rtb().font().families().value(0), "Courier New");
    // Saved, it is the same bytes.
    ui.chooseFile(dir.path() + "/table.txt");
    trigger("SaveAs");
    EXPECT_EQ(contents(dir.path() + "/table.txt"), expected);
}

TEST_F(CrossReference, TheCaretEndsAfterTheTable) {
    start();
    run(kExample, "CrossRefU");
    EXPECT_EQ(rtb().selStart(), rtb().length());
    EXPECT_EQ(rtb().selLength(), 0);
    // Typing shows where the caret really is; if the table were still selected, the typed word
    // would replace it.
    type("end");
    EXPECT_TRUE(rtb().text().endsWith("old.gif                       |  *** None ***\nend"))
        << rtb().text().toStdString();
}

// index.htm is listed although it was open and searched, because only being mentioned counts as
// use. logo.gif and news.htm drop out since index.htm mentions both.
TEST_F(CrossReference, TheUnusedFormListsOnlyFilesNoPageMentions) {
    start();
    EXPECT_EQ(run(kExample, "CrossRefU"),
              table({line("index.htm", "*** None ***"), line("old.gif", "*** None ***")}));
    EXPECT_EQ(doc().filename, "Cross-Reference Table: Unused Files");
}

// lines must hold an even number of strings, since the test takes them in pairs and would drop a
// lone last one.
struct CrossReferenceCase {
    const char* name;
    Files files;
    QStringList lines; // name and list of each line after the heading
};

class CrossReferenceTable : public CrossReferenceFixture,
                            public testing::WithParamInterface<CrossReferenceCase> {};

// Names match as substrings, so data.gif in a page is a mention of a.gif too. In the legacy page
// the byte C9 has to be read as a character and lowered before it can meet the file name, whose
// UTF-8 bytes are C3 A9.
TEST_P(CrossReferenceTable, Lines) {
    start();
    QStringList lines;
    for (qsizetype i = 0; i + 1 < GetParam().lines.size(); i += 2) {
        lines << line(GetParam().lines[i], GetParam().lines[i + 1]);
    }
    EXPECT_EQ(run(GetParam().files, "CrossRefA"), table(lines));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossReferenceTable,
    testing::Values(
        CrossReferenceCase{"ANameInsideALongerNameIsFound",
                           {{"p.htm", "<img src=data.gif>"}, {"a.gif", ""}, {"data.gif", ""}},
                           {"a.gif", "p.htm", "data.gif", "p.htm", "p.htm", "*** None ***"}},
        CrossReferenceCase{"NamesOf30AndMoreAreFollowedByTheBar",
                           {{"p.htm", "x"},
                            {"exactly-thirty-characters-.gif", ""},
                            {"a-name-of-thirty-five-characters.gif", ""}},
                           {"a-name-of-thirty-five-characters.gif", "*** None ***",
                            "exactly-thirty-characters-.gif", "*** None ***", "p.htm",
                            "*** None ***"}},
        CrossReferenceCase{"TildeFilesAreNeitherListedNorSearched",
                           {{"p.htm", "nothing"}, {"~temp0.htm", "<img src=x.gif>"}, {"x.gif", ""}},
                           {"p.htm", "*** None ***", "x.gif", "*** None ***"}},
        CrossReferenceCase{"LetterCaseAndPathsDoNotMatter",
                           {{"Page.HTML", "<img src=\"http://host/IMAGES/Logo.Gif\"> page.html"},
                            {"Logo.GIF", ""}},
                           {"logo.gif", "Page.HTML", "page.html", "Page.HTML"}},
        CrossReferenceCase{
            "LegacyEncodedPagesAreLoweredByCharacter",
            {{"p.htm", "<img src=\"CAF\xC9.GIF\">"}, {"caf\xC3\xA9.gif", ""}},
            {QString::fromUtf8("caf\xC3\xA9.gif"), "p.htm", "p.htm", "*** None ***"}},
        CrossReferenceCase{
            "PagesAreListedInNameOrder",
            {{"b.htm", "z.gif"}, {"a.htm", "z.gif"}, {"c.html", "z.gif"}, {"z.gif", ""}},
            {"a.htm", "*** None ***", "b.htm", "*** None ***", "c.html", "*** None ***", "z.gif",
             "a.htm,b.htm,c.html"}},
        CrossReferenceCase{"PagesAreTheFilesWithDotHtmInTheirNameInCharacterCodeOrder",
                           {{"p.htm", ""},
                            {"a.htm", "z.gif"},
                            {"B.Htm", "z.gif"},
                            {"old.htm.bak", "z.gif"},
                            {"x.xhtml", "z.gif"},
                            {"htm.txt", "z.gif"},
                            {"z.gif", ""}},
                           {"a.htm", "*** None ***", "b.htm", "*** None ***", "htm.txt",
                            "*** None ***", "old.htm.bak", "*** None ***", "p.htm", "*** None ***",
                            "x.xhtml", "*** None ***", "z.gif", "B.Htm,a.htm,old.htm.bak"}}),
    [](const testing::TestParamInfo<CrossReferenceCase>& row) {
        // This becomes part of the test's name, so it must be unique in the suite and made of
        // letters, digits and underscores.
        return std::string(row.param.name);
    });

TEST_F(CrossReference, SubFoldersAreNotReported) {
    start();
    QDir().mkpath(dir.path() + "/site/images");
    file("site/images/deep.gif", "");
    // The page mentions images/deep.gif and the file exists, yet neither it nor the folder images
    // gets a row.
    EXPECT_EQ(run({{"p.htm", "images/deep.gif"}}, "CrossRefA"),
              table({line("p.htm", "*** None ***")}));
}

TEST_F(CrossReference, AnUnreadablePageIsSkippedAndNamedAtTheEnd) {
    start();
    make({{"p.htm", "x.gif"}, {"x.gif", ""}});
    // locked.htm mentions x.gif just as p.htm does, so if it were searched after all, the row of
    // x.gif would show it.
    const QString locked = file("site/locked.htm", "x.gif");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // Another user needs search permission on both folders to reach the pages, and read permission
    // on site to list it.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther);
    QFile::setPermissions(dir.path() + "/site", QFile::permissions(dir.path() + "/site") |
                                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    QString text;
    {
        // File permissions do not hold back the superuser, so the command has to run as an
        // ordinary user for the page to be unreadable.
        AsOrdinaryUser user;
        text = runFrom("p.htm", "CrossRefA");
    }
    EXPECT_EQ(text, table({line("locked.htm", "*** None ***"), line("p.htm", "*** None ***"),
                           line("x.gif", "p.htm")}) +
                        "\r\nPages that could not be read, and so were not searched:\r\n"
                        "locked.htm: " +
                        std::strerror(EACCES) + "\r\n");
}

TEST_F(CrossReference, AFolderOf2000FilesIsReportedWhole) {
    start();
    QDir().mkpath(dir.path() + "/site");
    QByteArray mentions;
    for (int i = 0; i < 1990; ++i) {
        const QByteArray name = "img" + QByteArray::number(i).rightJustified(4, '0') + ".gif";
        file("site/" + name, "");
        // Only even numbers are mentioned, so used and unused images alternate through the table.
        if (i % 2 == 0) {
            mentions += "<img src=\"" + name + "\">\n";
        }
    }
    Files pages;
    // pages holds bare pointers into these arrays, so names must stay alive until run() has
    // written the files.
    std::vector<QByteArray> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("page" + QByteArray::number(i) + ".htm");
    }
    for (const QByteArray& name : names) {
        pages.push_back({name.constData(), mentions});
    }
    const QStringList lines = run(pages, "CrossRefA").split("\r\n");
    // Two heading lines, 2000 rows and the empty string that split() gives after the last line
    // break. Image n is therefore at lines[n + 2], and the ten pages take 1992 to 2001.
    ASSERT_EQ(lines.size(), 2 + 2000 + 1);
    const QString all = "page0.htm,page1.htm,page2.htm,page3.htm,page4.htm,page5.htm,page6.htm,"
                        "page7.htm,page8.htm,page9.htm";
    EXPECT_EQ(lines[2], line("img0000.gif", all).chopped(2));
    EXPECT_EQ(lines[3], line("img0001.gif", "*** None ***").chopped(2));
    EXPECT_EQ(lines[1991], line("img1989.gif", "*** None ***").chopped(2));
    EXPECT_EQ(lines[2001], line("page9.htm", "*** None ***").chopped(2));
}

TEST_F(CrossReference, ADocumentWithoutAFolderIsTold) {
    Main& m = start();
    trigger("CrossRefA");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Cross-Reference Generator");
    EXPECT_EQ(ui.asked[0].text,
              "The current document is not saved and therefore has no directory associated\n"
              "with it.  Please open an existing document, or save this one, and try again.");
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Information);
    EXPECT_EQ(m.files_open, 1);
}

// The matcher against a plain substring test, over texts of every length up to a few hundred
// bytes, so that names at the ends, across the cuts where the text is walked in parts, inside
// longer names and in capitals are all covered.
TEST(NameMatcher, FindsWhatASubstringTestFinds) {
    // The names overlap: a.gif ends data.gif and ndex.h lies inside index.htm, so finding one must
    // not hide the other.
    const std::vector<QByteArray> names = {"a.gif", "data.gif", "index.htm", "ndex.h", "x", "dd"};
    const NameMatcher matcher(names);
    const QByteArray alphabet = "adtgifnexh.m DATGIF";
    // The fixed seed gives the same texts in every run, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, and the upper bits are used because the low bits of such a
    // generator repeat in short cycles.
    unsigned seed = 7;
    for (int size = 0; size < 400; ++size) {
        QByteArray text;
        for (int i = 0; i < size; ++i) {
            seed = seed * 1103515245 + 12345;
            text += alphabet[(seed >> 16) % alphabet.size()];
        }
        std::set<std::size_t> expected, found;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (text.toLower().contains(names[i])) {
                expected.insert(i);
            }
        }
        // The text goes in with its capitals, so the matcher has to fold case itself. Sets compare
        // which names are found, not how often or in what order they are reported.
        matcher.scan(text, [&](std::size_t i) { found.insert(i); });
        EXPECT_EQ(found, expected) << text.constData();
    }
}

} // namespace
