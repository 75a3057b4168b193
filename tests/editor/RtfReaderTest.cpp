/*
 * Checks the RTF reader, which turns bytes into a list of text runs with character and paragraph
 * formats. Input comes from fixture files or from short strings written in the tests. Helpers
 * either join the runs into plain text or compare them one by one with an expected list. The later
 * tests give it deep nesting, false counts, cut-off files and a very large document, and check
 * what text or runs still come out.
 */
#include "conversions/RtfReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// A file that cannot be opened fails the test but does not stop it: the caller goes on with empty
// bytes.
QByteArray fixture(const QByteArray& name) {
    QFile file(QStringLiteral(TAGSMITH_RTF_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.constData();
    return file.readAll();
}

QString plain(const FormattedText& text) {
    QString all;
    for (const FormattedRun& run : text) {
        all += run.text;
    }
    return all;
}

QString read(const QByteArray& bytes) {
    return plain(RtfReader::read(bytes));
}

// Each flag is one letter: b for bold, i for italic, u for underline, s for strike. An empty font,
// a size of 0 and an invalid colour stand for properties the document did not set.
CharFormat chars(const char* font, double size, const char* flags = "", QColor color = {}) {
    CharFormat c;
    c.font = QString::fromUtf8(font);
    c.size = size;
    const std::string f = flags;
    c.bold = f.find('b') != std::string::npos;
    c.italic = f.find('i') != std::string::npos;
    c.underline = f.find('u') != std::string::npos;
    c.strike = f.find('s') != std::string::npos;
    c.color = color;
    return c;
}

void expectRuns(const FormattedText& runs, const std::vector<FormattedRun>& expected) {
    // A difference in length ends this helper before the loop can index past the shorter list. The
    // caller still continues.
    ASSERT_EQ(runs.size(), expected.size()) << plain(runs).toStdString();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].chars.font, expected[i].chars.font);
        EXPECT_EQ(runs[i].chars.size, expected[i].chars.size);
        EXPECT_EQ(runs[i].chars.bold, expected[i].chars.bold);
        EXPECT_EQ(runs[i].chars.italic, expected[i].chars.italic);
        EXPECT_EQ(runs[i].chars.underline, expected[i].chars.underline);
        EXPECT_EQ(runs[i].chars.strike, expected[i].chars.strike);
        EXPECT_EQ(runs[i].chars.color, expected[i].chars.color);
        EXPECT_EQ(runs[i].para, expected[i].para);
    }
}

ParaFormat para(Qt::Alignment alignment, int left = 0, int first = 0) {
    return ParaFormat{alignment, left, first};
}

// The rich text is a fixture's file name when it names an .rtf file.
struct TextCase {
    const char* name;
    const char* rtf;
    const char* text;
};

class RtfReaderText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, ReadsTheDocumentText) {
    const QByteArray rtf = GetParam().rtf;
    EXPECT_EQ(read(rtf.endsWith(".rtf") ? fixture(rtf) : rtf), QString::fromUtf8(GetParam().text));
}

// In a table each cell ends in a tab and each row in a line break, so a row of two cells reads
// "Name\tAge\t\n". In the control byte case the escaped zero, the raw line break and the raw 0x01
// give no text, while the escaped 0x09 becomes a tab.
INSTANTIATE_TEST_SUITE_P(
    Files, RtfReaderText,
    testing::Values(
        TextCase{"Windows1252", "cp1252.rtf", "café costs € 5, “quoted”\n"},
        TextCase{"Windows1251", "cp1251.rtf", "Привет мир\n"},
        TextCase{"DoubleByteCodePages", "dbcs.rtf", "こんにちは Ｂ\n中文\n"},
        TextCase{"UnicodeWithFallbacks", "unicode.rtf",
                 "café\n€ two fallbacks€ one again\n😀 pair\nαβb\n"},
        TextCase{"TableCellsAndRows", "table.rtf", "before\nName\tAge\t\nAnn\t42\t\nafter\n"},
        TextCase{"SkippedDestinations", "skipped.rtf", "body text link end\n"},
        TextCase{"Symbols", "symbols.rtf", "a\u00A0bc\u2011d {}\\ —–•‘q’“qq”\tx\ny"},
        TextCase{"NestedGroups", "{\\rtf1 a{b{{c}d}e}f}", "abcdef"},
        TextCase{"UnknownCodePageReadsAsWestern", "{\\rtf1\\ansi\\ansicpg99999 caf\\'e9}", "café"},
        TextCase{"ControlBytes", "{\\rtf1 a\\'00b\\'09c\r\nd\x01}", "ab\tcd"},
        TextCase{"TextAfterTheDocumentIgnored", "{\\rtf1 in}out", "in"}),
    [](const testing::TestParamInfo<TextCase>& row) { return std::string(row.param.name); });

TEST(RtfReader, FormattingRunsFollowGroupsAndMerge) {
    const CharFormat plainChars = chars("Times New Roman", 12);
    const CharFormat arial = chars("Arial", 18);
    expectRuns(RtfReader::read(fixture("formatting.rtf")),
               {{"plain ", plainChars, {}},
                {"bold ", chars("Times New Roman", 12, "b"), {}},
                {"red italic ", chars("Times New Roman", 12, "i", QColor(255, 0, 0)), {}},
                {"under", chars("Times New Roman", 12, "u"), {}},
                {" not ", plainChars, {}},
                {"gone", chars("Times New Roman", 12, "s"), {}},
                {" ", plainChars, {}},
                {"big", arial, {}},
                {" blue", chars("Times New Roman", 12, "", QColor(0, 0, 255)), {}},
                {" auto\n", plainChars, {}}});
}

TEST(RtfReader, ParagraphsKeepTheirAlignmentAndIndents) {
    expectRuns(RtfReader::read(fixture("paragraphs.rtf")),
               {{"centered\n", {}, para(Qt::AlignHCenter)},
                {"right\n", {}, para(Qt::AlignRight)},
                {"hanging\n", {}, para(Qt::AlignJustify, 720, -360)},
                {"deep\nsame\n", {}, para(Qt::AlignLeft, 1440)},
                {"left", {}, para(Qt::AlignLeft)}});
}

TEST(RtfReader, FontsInDoubleByteCodePagesKeepTheirNames) {
    const FormattedText runs = RtfReader::read(fixture("dbcs.rtf"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].chars.font, QString::fromUtf8("ＭＳ 明朝"));
    EXPECT_EQ(runs[1].chars.font, QStringLiteral("SimSun"));
}

// Spaces, tabs and line breaks may come before the opening brace, but other bytes may not,
// including the no-break space 0xA0. A signature that is cut short does not count.
TEST(RtfReader, KnowsRtfFromOtherFiles) {
    EXPECT_TRUE(RtfReader::isRtf("{\\rtf1\\ansi}"));
    EXPECT_TRUE(RtfReader::isRtf(" \r\n\t{\\rtf1"));
    EXPECT_FALSE(RtfReader::isRtf("{\\rt"));
    EXPECT_FALSE(RtfReader::isRtf("<html>{\\rtf1"));
    EXPECT_FALSE(RtfReader::isRtf("\xA0{\\rtf1"));
    EXPECT_FALSE(RtfReader::isRtf(""));
}

// Hostile files: each ends in a result, never a crash.

TEST(RtfReader, GroupsNestedAHundredThousandDeep) {
    const int depth = 100000;
    const QByteArray rtf =
        "{\\rtf1 " + QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + " after}";
    // Bold is set in the innermost group, so " after" reads as plain only if the formatting is
    // restored through all the closing braces.
    expectRuns(RtfReader::read(rtf), {{"deep", chars("", 0, "b"), {}}, {" after", {}, {}}});
}

TEST(RtfReader, GroupsNestedPastTheKeptDepthStillRead) {
    // The three million groups are never closed, and only the text is checked, not its formatting.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(3000000, '{') + "\\b deep";
    EXPECT_EQ(read(rtf), QStringLiteral("deep"));
}

TEST(RtfReader, BinaryDataIsSkippedWhateverItsCount) {
    // The space after the count is a delimiter, so the four bytes skipped are the braces. The "b"
    // still belongs to the ignored group, the next brace closes that group, and "c" is document
    // text again.
    EXPECT_EQ(read("{\\rtf1 a{\\*\\blob\\bin4 }}}}b}c}"), QStringLiteral("ac"));
    // A count larger than what is left, or too large for a number, skips to the end of the input.
    // A negative count skips nothing, so "b" is still read.
    EXPECT_EQ(read("{\\rtf1 a\\bin2147483647 }}}"), QStringLiteral("a"));
    EXPECT_EQ(read("{\\rtf1 a\\bin99999999999999999999999 b}"), QStringLiteral("a"));
    EXPECT_EQ(read("{\\rtf1 a\\bin-5 b}"), QStringLiteral("ab"));
}

TEST(RtfReader, UnicodeValuesOutOfRangeReadAsReplacementCharacters) {
    const struct {
        const char* rtf;
        const char16_t* text;
    } cases[] = {
        {"{\\rtf1 \\u-4064?}", u"\uF020"},
        {"{\\rtf1 \\u-32768?}", u"\u8000"},
        {"{\\rtf1 \\u-70000?}", u"\uFFFD"},
        {"{\\rtf1 \\u70000?}", u"\U00011170"},
        {"{\\rtf1 \\u99999999999?}", u"\uFFFD"},
        {"{\\rtf1 \\u-99999999999?}", u"\uFFFD"},
        {"{\\rtf1 \\u-10179?x}", u"\uFFFDx"},
        {"{\\rtf1 \\u-9216?}", u"\uFFFD"},
        {"{\\rtf1 \\u0?a}", u"a"},
        {"{\\rtf1 \\uc-3\\u65?b}", u"A?b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.rtf), QString::fromUtf16(c.text)) << c.rtf;
    }
}

TEST(RtfReader, TruncatedFilesGiveWhatWasRead) {
    for (const char* name : {"cp1252.rtf", "cp1251.rtf", "formatting.rtf", "paragraphs.rtf",
                             "skipped.rtf", "symbols.rtf", "table.rtf"}) {
        const QByteArray whole = fixture(name);
        const QString text = read(whole);
        // Every possible cut is read, so the reader has to finish cleanly from each point, even
        // where the result is not compared.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const QString part = read(whole.left(length));
            // A cut inside a word may make another control word of it (\pard to \par).
            const auto inWord = [](char c) {
                return c == '-' || std::isalnum(static_cast<unsigned char>(c));
            };
            // Testing for zero first keeps the look at the byte before the cut inside the array.
            if (length == 0 || !inWord(whole[length - 1]) || !inWord(whole[length])) {
                ASSERT_TRUE(text.startsWith(part)) << name << " cut at " << length;
            }
        }
    }
    expectRuns(RtfReader::read("{\\rtf1{\\b bold te"), {{"bold te", chars("", 0, "b"), {}}});
    // In code page 932 the byte 0x82 begins a two-byte character, so with no second byte it reads
    // as one replacement character.
    EXPECT_EQ(read("{\\rtf1\\ansicpg932 \\'82"), QStringLiteral("\uFFFD"));
    EXPECT_EQ(read("{\\rtf1 a\\u"), QStringLiteral("a"));
}

TEST(RtfReader, AHundredMegabyteFileReadsInFull) {
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}\r\n";
    // Paragraphs of a thousand bytes, as text is, with a few formatted words.
    const QByteArray words = QByteArray(" and more plain words to fill the line.").repeated(24);
    const QByteArray paragraph =
        "\\pard Some {\\b bold} and {\\cf1 red} text, caf\\'e9 \\u8212?" + words + "\\par\r\n";
    const QString paragraphText =
        QString::fromUtf8("Some bold and red text, café —") + QString::fromLatin1(words) + "\n";
    // The division rounds down, so one more paragraph takes the file past 100 MB.
    const qsizetype count = 100 * 1024 * 1024 / paragraph.size() + 1;
    QByteArray rtf = head;
    rtf.reserve(head.size() + count * paragraph.size() + 1);
    for (qsizetype i = 0; i < count; ++i) {
        rtf += paragraph;
    }
    rtf += '}';
    QElapsedTimer timer;
    timer.start();
    const FormattedText runs = RtfReader::read(rtf);
    // The time is printed for information only; no limit is checked.
    std::printf("100 MB read in %lld ms\n", static_cast<long long>(timer.elapsed()));
    qsizetype length = 0;
    for (const FormattedRun& run : runs) {
        length += run.text.size();
    }
    EXPECT_EQ(length, count * paragraphText.size());
    // A paragraph has five pieces: "Some ", "bold", " and ", "red" and the rest. The rest has the
    // same format as the next paragraph's "Some " and merges with it, so each paragraph adds four
    // runs, and the last one's ending adds one more.
    EXPECT_EQ(runs.size(), static_cast<std::size_t>(count) * 4 + 1);
    EXPECT_EQ(runs.back().text,
              QString::fromUtf8(" text, café —") + QString::fromLatin1(words) + "\n");
}

} // namespace
