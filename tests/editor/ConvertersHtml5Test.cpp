/*
 * Runs the text, outline and table converters with the markup setting at html5 and compares the
 * document's text with the exact markup expected. A row's formatted runs are loaded and selected
 * whole, a command word starts the conversion, and the result is read back from the same control.
 * Results of the forward conversions are also wrapped into a page and compared with the kept one.
 * Further tests turn tables back into tabbed lines, go there and back again, and cancel a
 * conversion while it runs.
 */
#include "MainFixture.h"
#include "longrun/LongRun.h"
#include "longrun/PBForm.h"
#include "markup/TableMarkup.h"
#include "support/KeptPages.h"
#include "tags/TagsController.h"
#include "textcontrol/RichEdit.h"

#include <QPushButton>
#include <QTimer>

namespace {

// The text is read as UTF-8. Left-out formats stay at their defaults, which the rows use for text
// in the control's own font that must come out without a span.
FormattedRun h5run(const char* text, CharFormat chars = {}, ParaFormat para = {}) {
    return {QString::fromUtf8(text), chars, para};
}

CharFormat h5chars(bool bold, bool italic = false, bool underline = false, bool strike = false) {
    CharFormat c;
    c.bold = bold;
    c.italic = italic;
    c.underline = underline;
    c.strike = strike;
    return c;
}

// The size is in points: 18 here is expected back as "font-size: 18pt". The colour defaults to
// black, which adds no colour to the expected spans.
CharFormat h5font(const char* name, double size, QColor color = QColor(0, 0, 0)) {
    CharFormat c;
    c.font = QString::fromUtf8(name);
    c.size = size;
    c.color = color;
    return c;
}

// The indent is what the outline converter reads as depth when a line has no tabs: in the row
// outline-indents-formatted, 720 gives the first level and 1440 the second.
ParaFormat h5para(Qt::Alignment a, int leftIndent = 0) {
    ParaFormat p;
    p.alignment = a;
    p.leftIndent = leftIndent;
    return p;
}

struct H5ConvRow {
    // Serves twice: with its hyphens as part of the kept page's name, and without them as the
    // test's name. Changing it therefore also changes which kept page is compared.
    const char* name;
    const char* word;
    FormattedText input;
    // What the conversion writes for the whole text; the kept page shows it in a page.
    std::string expected;
};

// A document of the program in today's markup, its whole text selected.
class Html5Document : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        // The flag and the stored setting are both in place before start(), so that the program
        // comes up in this markup.
        classicMarkup = false;
        stored("markup", "html5");
        start();
    }
    // The old text is cleared before the runs go in, so the document holds nothing but the row's
    // input. Selecting comes last, because the positions depend on the final length, which is
    // taken from the control and not from the runs.
    void load(const FormattedText& text) {
        rtb().setText(QString());
        RichEdit::insert(rtb(), text);
        rtb().setSelStart(0);
        rtb().setSelLength(rtb().length());
    }
};

// The converters in today's markup on the whole text of a document, through their command
// words, each result kept as a page the checker of current HTML reads.
class Html5Converters : public Html5Document, public testing::WithParamInterface<H5ConvRow> {};

// Two independent checks of one result: the exact text, and the page it makes. Both are
// expectations, so a change in the markup reports the two differences in one run.
TEST_P(Html5Converters, WriteTodaysMarkupThatPassesTheChecker) {
    const H5ConvRow& r = GetParam();
    load(r.input);
    main->tags().process_comm(QString::fromLatin1(r.word));
    const QString out = rtb().text();
    EXPECT_EQ(out.toStdString(), r.expected);
    // The answer of compare is text, and comparing it as a std::string makes the test framework
    // print that text when the check fails.
    EXPECT_EQ(KeptPages::compare(QStringLiteral("convert-") + QString::fromLatin1(r.name),
                                 KeptPages::wrap(QString::fromLatin1(r.name), out))
                  .toStdString(),
              "");
}

// In text-paragraphs a single line break becomes <br>, two or three in a row become one paragraph
// boundary, and the break before "one" leaves no empty paragraph. In text-overlapping-runs bold
// ends while italic goes on: since elements must nest, <em> closes before </strong> and opens
// again for " italic". In text-font-and-colour the red word differs from the Times text around it
// in colour alone, so its span names no font or size, while the Arial run needs both.
INSTANTIATE_TEST_SUITE_P(
    Text, Html5Converters,
    testing::Values(
        // Plain text in the control's own font carries no span and no presentational tag.
        H5ConvRow{"text-plain", "!Text_HTML", {h5run("ab\nc")}, "<p>ab<br>\nc</p>"},
        H5ConvRow{"text-paragraphs",
                  "!Text_HTML",
                  {h5run("\none\ntwo\n\nthree\n\n\nfour\n")},
                  "<p>one<br>\ntwo</p>\n\n<p>three</p>\n\n<p>four</p>\n"},
        H5ConvRow{"text-overlapping-runs",
                  "!Text_HTML",
                  {h5run("a "), h5run("bold ", h5chars(true)), h5run("both", h5chars(true, true)),
                   h5run(" italic", h5chars(false, true)), h5run(" u", h5chars(false, false, true)),
                   h5run(" s", h5chars(false, false, false, true)), h5run(" plain")},
                  "<p>a <strong>bold <em>both</em></strong><em> italic</em><u> u</u><s> s</s> "
                  "plain</p>"},
        // Inline elements close at the paragraph's end and open again in the next; a line
        // break inside a paragraph keeps them open.
        H5ConvRow{"text-bold-over-paragraphs",
                  "!Text_HTML",
                  {h5run("x"), h5run("a\nb\n\nc", h5chars(true)), h5run("d")},
                  "<p>x<strong>a<br>\nb</strong></p>\n\n<p><strong>c</strong>d</p>"},
        // Only the runs whose font, size or colour differ from the text around them get a span.
        H5ConvRow{"text-font-and-colour",
                  "!Text_HTML",
                  {h5run("Most of it in Times, ", h5font("Times New Roman", 12)),
                   h5run("a red word", h5font("Times New Roman", 12, QColor(255, 0, 0))),
                   h5run(", a big ", h5font("Times New Roman", 12)),
                   h5run("Arial", h5font("Arial", 18)),
                   h5run(" one, and 1 < 2 & 3 > 2.", h5font("Times New Roman", 12))},
                  "<p>Most of it in Times, <span style=\"color: #FF0000\">a red word</span>, a "
                  "big <span style=\"font-family: 'Arial'; font-size: 18pt\">Arial</span> one, "
                  "and 1 &lt; 2 &amp; 3 &gt; 2.</p>"},
        // Text in the control's own font takes no span even where most of the text has
        // another; a name read from a file stays inside its CSS string and its attribute.
        H5ConvRow{"text-control-font-and-odd-names",
                  "!Text_HTML",
                  {h5run("Times text, ", h5font("Times New Roman", 12)),
                   h5run("quoted", h5font("O'Neil \"Bold\" <x>", 12)), h5run(", the editor's"),
                   h5run(" and Times again", h5font("Times New Roman", 12))},
                  "<p>Times text, <span style=\"font-family: 'O\\'Neil &quot;Bold&quot; "
                  "&lt;x&gt;'\">quoted</span>, the editor's and Times again</p>"},
        H5ConvRow{"text-alignment",
                  "!Text_HTML",
                  {h5run("left\n"), h5run("centred\n", {}, h5para(Qt::AlignHCenter)),
                   h5run("right", {}, h5para(Qt::AlignRight))},
                  "<p>left</p>\n<p style=\"text-align: center\">centred</p>\n"
                  "<p style=\"text-align: right\">right</p>"}),
    [](const testing::TestParamInfo<H5ConvRow>& row) {
        // Test names may not hold hyphens, so "text-plain" becomes "textplain". Two row names that
        // differ only in hyphens would collide.
        return QString::fromLatin1(row.param.name).remove('-').toStdString();
    });

// Tabs at the start of a line give its depth, and a line without any becomes a paragraph. In
// outline-tabs-with-jumps "one" has depth 1 and "deep" depth 3, so an item without text opens at
// depth 2 to hold the inner list. Going back to "two" closes both inner lists before the next item
// starts, and the blank line after "sub" makes no item. "Nuts" ends without a line break and its
// list is still closed.
INSTANTIATE_TEST_SUITE_P(
    Outline, Html5Converters,
    testing::Values(
        // Each sub-list inside its item; a jump of two levels opens an item to hold the list
        // between, and the lists close at the end.
        H5ConvRow{"outline-tabs-with-jumps",
                  "!Outline_HTML",
                  {h5run("Title\n\tone\n\t\t\tdeep\n\ttwo\n\t\tsub\n\n\tthree\nEnd\n")},
                  "<p>Title</p>\n<ul>\n<li>one\n<ul>\n<li>\n<ul>\n<li>deep</li>\n</ul>\n</li>\n"
                  "</ul>\n</li>\n<li>two\n<ul>\n<li>sub</li>\n</ul>\n</li>\n<li>three</li>\n"
                  "</ul>\n<p>End</p>\n"},
        H5ConvRow{"outline-indents-formatted",
                  "!Outline_HTML",
                  {h5run("Fruit\n", h5chars(true), h5para(Qt::AlignLeft, 720)),
                   h5run("apples & ", {}, h5para(Qt::AlignLeft, 1440)),
                   h5run("pears\n", h5chars(false, true), h5para(Qt::AlignLeft, 1440)),
                   h5run("Nuts", h5chars(true), h5para(Qt::AlignLeft, 720))},
                  "<ul>\n<li><strong>Fruit</strong>\n<ul>\n<li>apples &amp; <em>pears</em></li>\n"
                  "</ul>\n</li>\n<li><strong>Nuts</strong></li>\n</ul>\n"},
        H5ConvRow{"outline-starts-deep",
                  "!Outline_HTML",
                  {h5run("\t\ta\n\tb")},
                  "<ul>\n<li>\n<ul>\n<li>a</li>\n</ul>\n</li>\n<li>b</li>\n</ul>\n"}),
    [](const testing::TestParamInfo<H5ConvRow>& row) {
        return QString::fromLatin1(row.param.name).remove('-').toStdString();
    });

// Starts with a space so that it can follow a tag name or another attribute directly. Cells with
// an alignment cannot use it, because border and alignment share one style attribute; their rows
// spell the style out.
const std::string kH5Cell = " style=\"border: 1px solid\"";
const std::string kH5Table = "<table style=\"width: 80%; margin-left: auto; margin-right: auto; "
                             "border: 1px solid\">\n";

// The first line becomes the header row and the others the body. Rows are not padded to equal
// width: in table-aligned-cells the header has two cells and the last row three, of which the
// middle one is empty because two tabs stand together. The alignment of a line goes to all its
// cells, the empty one included. In table-formatted-cells the "2" gets a colour alone, so Courier
// New at 10 points counts as nothing to write.
INSTANTIATE_TEST_SUITE_P(
    Table, Html5Converters,
    testing::Values(
        H5ConvRow{"table-aligned-cells",
                  "!Tab_Table",
                  {h5run("Name\tA & B\n"), h5run("x < y\t3\n", {}, h5para(Qt::AlignHCenter)),
                   h5run("r\t\tlast\n", {}, h5para(Qt::AlignRight))},
                  kH5Table + "<thead>\n<tr><th scope=\"col\"" + kH5Cell + ">Name</th><th " +
                      "scope=\"col\"" + kH5Cell + ">A &amp; B</th></tr>\n</thead>\n<tbody>\n" +
                      "<tr><td style=\"border: 1px solid; text-align: center\">x &lt; y</td>" +
                      "<td style=\"border: 1px solid; text-align: center\">3</td></tr>\n" +
                      "<tr><td style=\"border: 1px solid; text-align: right\">r</td><td " +
                      "style=\"border: 1px solid; text-align: right\"></td><td style=\"border: " +
                      "1px solid; text-align: right\">last</td></tr>\n</tbody>\n</table>\n"},
        H5ConvRow{"table-formatted-cells",
                  "!Tab_Table",
                  {h5run("Item\tPrice\n", h5chars(true)), h5run("tea\t"),
                   h5run("2", h5font("Courier New", 10, QColor(0, 0, 255)))},
                  kH5Table + "<thead>\n<tr><th scope=\"col\"" + kH5Cell +
                      "><strong>Item</strong></th><th scope=\"col\"" + kH5Cell +
                      "><strong>Price</strong></th></tr>\n</thead>\n<tbody>\n<tr><td" + kH5Cell +
                      ">tea</td><td" + kH5Cell +
                      "><span style=\"color: #0000FF\">2</span></td></tr>\n</tbody>\n</table>\n"},
        // An empty first line gives no header row.
        H5ConvRow{"table-no-header",
                  "!Tab_Table",
                  {h5run("\na\tb")},
                  kH5Table + "<tbody>\n<tr><td" + kH5Cell + ">a</td><td" + kH5Cell +
                      ">b</td></tr>\n</tbody>\n</table>\n"}),
    [](const testing::TestParamInfo<H5ConvRow>& row) {
        return QString::fromLatin1(row.param.name).remove('-').toStdString();
    });

struct H5BackRow {
    const char* name;
    // The table as the document holds it.
    std::string table;
    // A tab follows each cell, the last one too, and a line break follows each row.
    std::string expected;
};

// Table to Tab in today's markup reads tables of both markups by their elements.
class Html5TableBack : public Html5Document, public testing::WithParamInterface<H5BackRow> {};

TEST_P(Html5TableBack, GivesOneLineOfCellsPerRow) {
    const H5BackRow& r = GetParam();
    // The table goes in as one unformatted run, so its tags are plain characters of the document,
    // as a user would have typed them.
    load({h5run(r.table.c_str())});
    main->tags().process_comm(QStringLiteral("!Table_Tab"));
    EXPECT_EQ(rtb().text().toStdString(), r.expected);
}

// Builds a table from the pieces of TableMarkup, so that the reader is tested against what the
// writer really produces. Cell contents are handed over as markup: "Cost &amp; tax" is already
// escaped here and must come back as "Cost & tax". The caption has to vanish, since it is no cell,
// and the empty last cell must still yield its tab.
QString h5TableFromTheDialogsWriter() {
    const TableMarkup::Look look =
        TableMarkup::look(QStringLiteral("2"), QStringLiteral("600"), QStringLiteral("left"));
    return TableMarkup::tableStart(look) + TableMarkup::caption(QStringLiteral("Prices")) +
           TableMarkup::kHeadStart + TableMarkup::kRowStart +
           TableMarkup::cell(true, QStringLiteral("Item"), look) +
           TableMarkup::cell(true, QStringLiteral("Cost &amp; tax"), look) + TableMarkup::kRowEnd +
           TableMarkup::kHeadEnd + TableMarkup::kBodyStart + TableMarkup::kRowStart +
           TableMarkup::cell(false, QStringLiteral("<strong>Green</strong> tea"), look) +
           TableMarkup::cell(false, QString(), look) + TableMarkup::kRowEnd +
           TableMarkup::kBodyEnd + TableMarkup::kTableEnd;
}

// RowsOverSeveralLines gathers the hard cases. The ">" inside the quoted title does not end the
// tag, the line break and spaces between "one" and "two" shrink to one space, <br> counts as a
// space, and the <td> ends a <th> that was not closed. Numeric references are decoded in decimal
// and hexadecimal, while an unknown name stays as written. Without a table the text keeps even its
// tags.
INSTANTIATE_TEST_SUITE_P(
    Cases, Html5TableBack,
    testing::Values(
        H5BackRow{"ByTheTableWriter", h5TableFromTheDialogsWriter().toStdString(),
                  "Item\tCost & tax\t\nGreen tea\t\t\n"},
        H5BackRow{"RowsOverSeveralLines",
                  "<table>\n <tr>\n  <td title=\"a>b\">one\n   two</td>\n  <td>1 &lt; 2</td>\n"
                  " </tr>\n <tr><th>x<br>y<td>&#233;&#x263A;&unknown;</tr>\n</table>",
                  "one two\t1 < 2\t\nx y\t\xC3\xA9\xE2\x98\xBA&unknown;\t\n"},
        H5BackRow{"ClassicTable",
                  "<Table Border=1>\n<!-- Row # 1 -->\n<Tr><Th align=left><Left><Font "
                  "face=\"Courier New\" Color=#000000>a</Font></Left></Th><Th "
                  "align=left><B>b</B> c</Th></Tr>\n</Table>\n",
                  "a\tb c\t\n"},
        H5BackRow{"NoTableLeavesTheText", "no <b>table</b> here", "no <b>table</b> here"}),
    [](const testing::TestParamInfo<H5BackRow>& row) { return std::string(row.param.name); });

// A tabbed list made a table and back is the list again, each cell followed by a tab.
TEST_F(Html5Document, ATableMadeFromAListGivesTheListBack) {
    // The second line brings an empty cell, bold and right alignment; the cell must survive the
    // round trip, and the formatting must add nothing to the text.
    load({h5run("Name\tA & B\n"), h5run("x < y\t\t3\n", h5chars(true), h5para(Qt::AlignRight))});
    main->tags().process_comm(QStringLiteral("!Tab_Table"));
    // Stops here if no table was made, since the way back would then start from the wrong text.
    ASSERT_TRUE(rtb().text().startsWith(QStringLiteral("<table")));
    // The way back reads the selection, so the whole table is selected again, whatever the first
    // conversion left selected.
    rtb().setSelStart(0);
    rtb().setSelLength(rtb().length());
    main->tags().process_comm(QStringLiteral("!Table_Tab"));
    EXPECT_EQ(rtb().text(), QStringLiteral("Name\tA & B\t\nx < y\t\t3\t\n"));
}

struct H5StopRow {
    const char* name;
    const char* word;
};

class Html5Stopping : public Html5Document, public testing::WithParamInterface<H5StopRow> {};

// A cancelled conversion in today's markup leaves the text as it was, like a classic one.
TEST_P(Html5Stopping, LeavesTheTextAsItWas) {
    // The line holds table tags and a tab, so that each of the four commands has something to
    // convert. The 300 copies keep the conversion going long enough for the cancel to reach it.
    const QString text = QStringLiteral("<tr><td>a &amp; b</td>\t<td>c</td></tr>\n").repeated(300);
    load({h5run(text.toUtf8().constData())});
    // Loading edits the document too, so the flag is cleared here; what it shows at the end comes
    // from the conversion.
    doc().datachanged = false;
    bool cancelled = false;
    // A zero timer fires when events are next processed, which happens inside process_comm below
    // while the progress window is up. It has to be set beforehand, because that call does not
    // return until the conversion has ended.
    QTimer::singleShot(0, main.get(), [&] {
        main->long_run().progress().pbform()->Cancel->click();
        cancelled = true;
    });
    main->tags().process_comm(QString::fromLatin1(GetParam().word));
    // Shows that the click took place during the run; otherwise the unchanged text could also mean
    // that nothing was started.
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(rtb().text(), text);
    EXPECT_FALSE(doc().datachanged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Html5Stopping,
    testing::Values(H5StopRow{"Table", "!Tab_Table"}, H5StopRow{"TableBack", "!Table_Tab"},
                    H5StopRow{"Text", "!Text_HTML"}, H5StopRow{"Outline", "!Outline_HTML"}),
    [](const testing::TestParamInfo<H5StopRow>& row) { return std::string(row.param.name); });

} // namespace
