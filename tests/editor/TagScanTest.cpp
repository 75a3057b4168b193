/*
 * Reads short pages with TagScan, with no window or text control involved. One table finds the tag
 * at a position with tagAt and follows its partner, the other asks openAt which elements are open
 * there. Tags are handled as indexes into tags(), where -1 stands for no partner, so an index is
 * checked before it is used. The tests after the tables cover a scan begun inside a comment, line
 * breaks, one long line and the void elements.
 */
#include "aids/TagScan.h"

#include <QString>
#include <gtest/gtest.h>

// The tag reading the aids share, on strings: "|" marks the position asked about and is taken
// out of the page before it is read.

namespace {

struct ScanPage {
    QString text;
    int at = 0;
};

// Only the first "|" is the marker; a later one would stay in the page as text. The index found
// still holds after the removal, since only what follows moves: "<d|iv>" gives "<div>" and 2.
ScanPage scanPage(const char* marked) {
    QString text = QString::fromUtf8(marked);
    const int at = static_cast<int>(text.indexOf(u'|'));
    text.remove(at, 1);
    return {text, at};
}

struct PartnerCase {
    const char* name;
    const char* page;    // "|" in the tag asked about
    const char* partner; // the partner tag's text, "" for none
};

class TagPartners : public testing::TestWithParam<PartnerCase> {};

TEST_P(TagPartners, PairsAsABrowserReads) {
    const ScanPage p = scanPage(GetParam().page);
    const TagScan scan(p.text, {});
    const int k = scan.tagAt(p.at);
    // A negative index cast to std::size_t would become a huge one, so the test stops here when no
    // tag is found.
    ASSERT_GE(k, 0);
    const int partner = scan.tags()[static_cast<std::size_t>(k)].partner;
    if (QByteArray(GetParam().partner).isEmpty()) {
        EXPECT_EQ(partner, -1);
        return;
    }
    ASSERT_GE(partner, 0);
    const TagScan::Tag& t = scan.tags()[static_cast<std::size_t>(partner)];
    // Since end is one past the ">", the difference is the whole tag's length: 9 for "<div a=1>".
    EXPECT_EQ(p.text.mid(t.start, t.end - t.start), QString::fromUtf8(GetParam().partner));
}

// In ParagraphLeftOpen the second "<p>" ends the first, so "</p>" belongs to the second and the
// first has no partner. CaretJustAfterGt asks at 3, the end of "<b>", which still counts as in the
// tag.
INSTANTIATE_TEST_SUITE_P(
    Pages, TagPartners,
    testing::Values(PartnerCase{"StartToEnd", "<d|iv><div></div></div>", "</div>"},
                    PartnerCase{"EndToStart", "<div a=1><div></div></d|iv>", "<div a=1>"},
                    PartnerCase{"NestedSameName", "<div><d|iv></div></div>", "</div>"},
                    PartnerCase{"CaseApart", "<P|>x</p>", "</p>"},
                    PartnerCase{"CaretJustAfterGt", "<b>|x</b>", "</b>"},
                    PartnerCase{"VoidHasNone", "<p><b|r></p>", ""},
                    PartnerCase{"SelfClosingHasNone", "<div><sp|an/></div>", ""},
                    PartnerCase{"ParagraphLeftOpen", "<p|>one<p>two</p>", ""},
                    PartnerCase{"ParagraphEndedByDiv", "<div><p>one</d|iv>", "<div>"},
                    PartnerCase{"ListItems", "<ul><li>a<l|i>b</li></ul>", "</li>"},
                    PartnerCase{"CommentSkipped", "<b|><!-- </b> --></b>", "</b>"},
                    PartnerCase{"ScriptSkipped",
                                "<div|><script>if (a < b) x = '</div>';</script></div>", "</div>"},
                    PartnerCase{"StyleSkipped", "<i|><style>i > b { }</style></i>", "</i>"},
                    PartnerCase{"GtInQuotedValue", "<a title=\"a > b\"|>x</a>", "</a>"},
                    PartnerCase{"AcrossLines", "<ul\n class=x>\n<li>a\n</u|l>", "<ul\n class=x>"},
                    PartnerCase{"UnmatchedEnd", "<b>x</i|>", ""}),
    [](const auto& row) { return std::string(row.param.name); });

struct OpenCase {
    const char* name;
    const char* page;      // "|" where the elements open are asked for
    const char* innermost; // "" when none is open
};

class TagOpenElements : public testing::TestWithParam<OpenCase> {};

TEST_P(TagOpenElements, InnermostOpenElement) {
    const ScanPage p = scanPage(GetParam().page);
    const TagScan scan(p.text, {});
    const std::vector<int> open = scan.openAt(p.at);
    // The list runs from the outermost element inwards, so the last is the innermost; back() on an
    // empty list is undefined, hence the check first.
    const QString innermost =
        open.empty() ? QString()
                     : scan.name(scan.tags()[static_cast<std::size_t>(open.back())]).toString();
    EXPECT_EQ(innermost, QString::fromUtf8(GetParam().innermost));
}

// ItemLeftOpen expects nothing open, because "</ul>" also ends the items inside it that were never
// closed. CaseKept wants the name as the page writes it.
INSTANTIATE_TEST_SUITE_P(
    Pages, TagOpenElements,
    testing::Values(OpenCase{"Nested", "<div><span>x|", "span"},
                    OpenCase{"Closed", "<div><span>x</span>|", "div"},
                    OpenCase{"VoidSkipped", "<p>a<br><img src=x>|", "p"},
                    OpenCase{"ParagraphLeftOpen", "<body><p>one<p>two|", "p"},
                    OpenCase{"ParagraphEndedByList", "<body><p>one<ul><li>a|", "li"},
                    OpenCase{"ItemLeftOpen", "<ul><li>a<li>b</ul>|", ""},
                    OpenCase{"CaseKept", "<DIV>x|", "DIV"},
                    OpenCase{"CommentHoldsNoTag", "<b><!-- <i> -->|", "b"},
                    OpenCase{"ScriptHoldsNoTag", "<b><script>'<i>'</script>|", "b"},
                    OpenCase{"ValueHoldsNoTag", "<b title='<i>'>|", "b"},
                    OpenCase{"Nothing", "text|", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// A stretch that begins inside a comment, as the line states tell, holds no tag until the
// comment ends.
TEST(TagScanStates, StretchBeginsInTheStateGiven) {
    ScanState inComment;
    inComment.markup = ScanState::Markup::Comment;
    const TagScan scan(u"<b> --><i>x", inComment);
    ASSERT_EQ(scan.tags().size(), 1U);
    EXPECT_EQ(scan.name(scan.tags()[0]), u"i");
    EXPECT_EQ(scan.stateAt(1).markup, ScanState::Markup::Comment);
    // The comment ends before offset 7 and "<i" takes 7 and 8, so 9 lies just before the ">",
    // still inside the tag.
    EXPECT_EQ(scan.stateAt(9).markup, ScanState::Markup::Tag);
}

// The control holds one line feed per break, whatever the file had; a carriage return left in
// a line is white space inside a tag.
TEST(TagScanStates, LineBreaksOfEitherForm) {
    const TagScan scan(u"<ul\r\nclass=a>\n<li>b</li>\n</ul>", {});
    ASSERT_EQ(scan.tags().size(), 4U);
    // Tags are numbered in page order, end tags included: ul 0, li 1, its end 2, the list's end 3.
    EXPECT_EQ(scan.tags()[0].partner, 3);
    EXPECT_EQ(scan.tags()[1].partner, 2);
}

TEST(TagScanStates, LongLine) {
    QString line;
    for (int i = 0; i < 5000; ++i) {
        line += QStringLiteral("<span class=\"x > y\">a</span>");
    }
    const QString page = QStringLiteral("<div>") + line + QStringLiteral("</div>");
    const TagScan scan(page, {});
    // The div is tag 0, the 5000 spans take 1 to 10000, and "</div>" is 10001, the last. The ">"
    // in each quoted class must not end its tag.
    EXPECT_EQ(scan.tags().front().partner, static_cast<int>(scan.tags().size()) - 1);
    // Six characters from the end is just before "</div>", where each span is closed and the div
    // alone is open.
    EXPECT_EQ(scan.openAt(static_cast<int>(page.size()) - 6).size(), 1U);
}

TEST(TagScanStates, VoidElements) {
    // "IMG" is among them because the case of a name must not matter.
    for (const char* name : {"br", "IMG", "input", "hr", "meta", "link", "source", "track", "wbr",
                             "area", "base", "col", "embed", "param"}) {
        EXPECT_TRUE(TagScan::isVoid(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"p", "div", "script", "b"}) {
        EXPECT_FALSE(TagScan::isVoid(QString::fromLatin1(name))) << name;
    }
}

} // namespace
