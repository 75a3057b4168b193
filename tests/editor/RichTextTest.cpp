#include "MainFixture.h"
#include "platform/FormatReader.h"
#include "platform/RichEdit.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

class RichText : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        start();
    }
    SelFormat format(int from, int to) { return FormatReader::of(*rtb().document(), from, to); }
};

FormattedText sample() {
    CharFormat first;
    first.font = QStringLiteral("Arial");
    first.size = 14;
    first.bold = true;
    first.underline = true;
    first.color = QColor(255, 0, 0);
    CharFormat second;
    second.italic = true;
    second.strike = true;
    ParaFormat centred;
    centred.alignment = Qt::AlignHCenter;
    centred.leftIndent = 720;
    centred.firstIndent = -360;
    return {{QStringLiteral("ab"), first, centred},
            {QStringLiteral("cd\n"), second, centred},
            {QStringLiteral("ef"), {}, {}}};
}

TEST_F(RichText, InsertsAsOneEditAndReadsEachPropertyBackOrNullWhenMixed) {
    rtb().setText(QStringLiteral("[selected]"));
    rtb().setSelStart(1);
    rtb().setSelLength(8);
    int edits = 0;
    QObject::connect(rtb().document(), &QTextDocument::contentsChange,
                     [&edits](int, int, int) { ++edits; });
    EXPECT_EQ(RichEdit::insert(rtb(), sample()), 8);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(rtb().text(), "[abcd\nef]");
    EXPECT_EQ(rtb().selStart(), 8);
    EXPECT_EQ(rtb().selLength(), 0);

    const SelFormat ab = format(1, 3);
    EXPECT_EQ(ab.name, "Arial");
    EXPECT_EQ(ab.size, 14.0F);
    EXPECT_EQ(ab.bold, true);
    EXPECT_EQ(ab.italic, false);
    EXPECT_EQ(ab.underline, true);
    EXPECT_EQ(ab.strike, false);
    EXPECT_EQ(ab.color, 0x0000FF);
    EXPECT_EQ(ab.alignment, SelFormat::kCenter);
    EXPECT_EQ(ab.leftIndent, 720);
    EXPECT_EQ(ab.firstIndent, -360);

    const SelFormat cd = format(3, 5);
    EXPECT_EQ(cd.name, main->def_font.family());
    EXPECT_EQ(cd.size, 10.0F);
    EXPECT_EQ(cd.italic, true);
    EXPECT_EQ(cd.strike, true);
    EXPECT_EQ(cd.color, 0);

    const SelFormat mixed = format(1, 8);
    EXPECT_FALSE(mixed.name);
    EXPECT_FALSE(mixed.size);
    EXPECT_FALSE(mixed.bold);
    EXPECT_FALSE(mixed.italic);
    EXPECT_FALSE(mixed.color);
    EXPECT_FALSE(mixed.alignment);
    EXPECT_FALSE(mixed.leftIndent);

    // What the control draws with.
    QTextCursor c(rtb().document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
}

TEST_F(RichText, ResettingGivesTheDefaultFontAndKeepsColoursAndIndents) {
    rtb().setText(QString());
    RichEdit::insert(rtb(), sample());
    rtb().setSelStart(1);
    rtb().setSelLength(2);
    main->reset_formatting(&rtb());
    EXPECT_EQ(rtb().selStart(), 1);
    EXPECT_EQ(rtb().selLength(), 2);
    const SelFormat all = format(0, rtb().length());
    EXPECT_EQ(all.name, main->def_font.family());
    EXPECT_EQ(all.size, 10.0F);
    EXPECT_EQ(all.bold, false);
    EXPECT_EQ(all.italic, false);
    EXPECT_EQ(all.underline, false);
    EXPECT_EQ(all.strike, false);
    EXPECT_EQ(all.alignment, SelFormat::kLeft);
    EXPECT_EQ(format(0, 1).color, 0x0000FF);
    EXPECT_EQ(format(0, 1).leftIndent, 720);
}

struct SaveCase {
    const char* name;
    QByteArray file;
    int caret;
    const char* inserted;
    QByteArray saved;
};

class RichSaving : public RichText, public testing::WithParamInterface<SaveCase> {};

TEST_P(RichSaving, WritesPlainTextWithTheDocumentsOwnBreaks) {
    const SaveCase& c = GetParam();
    const QString path = file(QStringLiteral("page.htm"), c.file);
    main->do_open(path);
    rtb().setSelStart(c.caret);
    CharFormat boldRed;
    boldRed.bold = true;
    boldRed.color = Qt::red;
    RichEdit::insert(rtb(), {{QString::fromLatin1(c.inserted), boldRed, {}}});
    main->do_save();
    EXPECT_EQ(contents(path), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichSaving,
    testing::Values(SaveCase{"CrLfFile", "one\r\ntwo\r\n", 3, "X\nY", "oneX\r\nY\r\ntwo\r\n"},
                    SaveCase{"LfFile", "one\ntwo", 4, "X\nY\n", "one\nX\nY\ntwo"},
                    SaveCase{"MixedFileKeepsEachLinesBreak", "a\r\nb\nc", 3, "1\n2",
                             "a\r\nb1\n2\nc"},
                    SaveCase{"CarriageReturnsInTheInsertedText", "a\r\nb", 1, "1\r\n2\r3",
                             "a1\r\n2\r\n3\r\nb"}),
    [](const testing::TestParamInfo<SaveCase>& row) { return std::string(row.param.name); });

} // namespace
