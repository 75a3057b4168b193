#include "MainFixture.h"
#include "conversions/ConversionsController.h"
#include "textcontrol/FormatReader.h"
#include "textcontrol/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

// What the text engine's fast paths save is read from the engine's own classes; Qt's own layout,
// which the program uses when built on Qt's public API alone, does not save it.
#ifndef TAGSMITH_PUBLIC_QT
#include "engine/LongLineLayout.h"

#include <QtGui/private/qtextdocument_p.h>
#endif

namespace {

class RichText : public MainFixture {
protected:
    // The box belongs to the main window, so the program has to be running before a test body
    // calls rtb().
    void SetUp() override {
        MainFixture::SetUp();
        start();
    }
    SelFormat format(int from, int to) { return FormatReader::of(*rtb().document(), from, to); }
};

// Seven characters in three runs: the first two share one paragraph format, and the last leaves
// everything at its default.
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
    // The selection is the eight letters between the brackets, so the insertion replaces them and
    // leaves the brackets as neighbours with default formatting.
    rtb().setSelLength(8);
    int edits = 0;
    QObject::connect(rtb().document(), &QTextDocument::contentsChange,
                     [&edits](int, int, int) { ++edits; });
    // The result is the position after the inserted text: start 1 plus 7 characters is 8, where
    // the caret then stands with nothing selected.
    EXPECT_EQ(RichEdit::insert(rtb(), sample()), 8);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(rtb().text(), "[abcd\nef]");
    EXPECT_EQ(rtb().selStart(), 8);
    EXPECT_EQ(rtb().selLength(), 0);

    // The page is now "[abcd\nef]", so offsets 1 to 3 cover "ab" and 3 to 5 cover "cd". The end
    // offset is not included.
    const SelFormat ab = format(1, 3);
    EXPECT_EQ(ab.name, "Arial");
    EXPECT_EQ(ab.size, 14.0F);
    EXPECT_EQ(ab.bold, true);
    EXPECT_EQ(ab.italic, false);
    EXPECT_EQ(ab.underline, true);
    EXPECT_EQ(ab.strike, false);
    // The colour number has red in its lowest byte, so pure red reads as 0x0000FF and not
    // 0xFF0000.
    EXPECT_EQ(ab.color, 0x0000FF);
    EXPECT_EQ(ab.alignment, SelFormat::kCenter);
    EXPECT_EQ(ab.leftIndent, 720);
    EXPECT_EQ(ab.firstIndent, -360);

    const SelFormat cd = format(3, 5);
    // The second run names no font and no size, so it takes the default family at 10 points.
    EXPECT_EQ(cd.name, main->def_font.family());
    EXPECT_EQ(cd.size, 10.0F);
    EXPECT_EQ(cd.italic, true);
    EXPECT_EQ(cd.strike, true);
    EXPECT_EQ(cd.color, 0);

    // This range spans all three runs. A property on which they differ comes back empty, which is
    // not the same as false or zero.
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
    // A cursor reports the format of the character before it, so position 2 gives that of "a".
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
}

TEST_F(RichText, ResettingGivesTheDefaultFontAndKeepsColoursAndIndents) {
    rtb().setText(QString());
    RichEdit::insert(rtb(), sample());
    rtb().setSelStart(1);
    rtb().setSelLength(2);
    main->conversions().reset_formatting(&rtb());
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
    // An offset into the page, where a line break counts as one character even if the file has two
    // bytes for it. In "a\r\nb\nc" offset 3 is therefore just after "b".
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
    // Bold and red are set to show that formatting leaves no trace in the saved file.
    boldRed.bold = true;
    boldRed.color = Qt::red;
    RichEdit::insert(rtb(), {{QString::fromLatin1(c.inserted), boldRed, {}}});
    main->do_save();
    EXPECT_EQ(contents(path), c.saved);
}

// An inserted break takes the form used where it lands. In the mixed file the text goes in after
// "b", whose line ends in "\n", so the new break is "\n" while the first line keeps "\r\n". A lone
// "\r" in the inserted text also counts as a break.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichSaving,
    testing::Values(SaveCase{"CrLfFile", "one\r\ntwo\r\n", 3, "X\nY", "oneX\r\nY\r\ntwo\r\n"},
                    SaveCase{"LfFile", "one\ntwo", 4, "X\nY\n", "one\nX\nY\ntwo"},
                    SaveCase{"MixedFileKeepsEachLinesBreak", "a\r\nb\nc", 3, "1\n2",
                             "a\r\nb1\n2\nc"},
                    SaveCase{"CarriageReturnsInTheInsertedText", "a\r\nb", 1, "1\r\n2\r3",
                             "a1\r\n2\r\n3\r\nb"}),
    [](const testing::TestParamInfo<SaveCase>& row) { return std::string(row.param.name); });

// The raw text of a page shares the document's buffer while that holds the runs in order, and is
// copied out once typing has scattered them; a text held across an edit keeps what it said.
TEST(RawText, IsThePagesTextWhereverItsRunsLieAndStaysAsItWasAcrossAnEdit) {
    RichTextBox rtb;
    rtb.setText("ab\ncd\nef");
    const QString held = rtb.rawText();
    EXPECT_EQ(held, u"ab\u2029cd\u2029ef");
    QTextCursor typing(rtb.document());
    typing.setPosition(4);
    typing.insertText("X");
    typing.setPosition(1);
    typing.insertText("Y");
    EXPECT_EQ(rtb.rawText(), u"aYb\u2029cXd\u2029ef");
    EXPECT_EQ(held, u"ab\u2029cd\u2029ef");
    const QString wide = QStringLiteral("<wide>");
#ifdef TAGSMITH_PUBLIC_QT
    // On Qt's public API there is no edit of the stored runs in bulk: they are replaced one by one.
    rtb.replaceRanges({{0, 1, wide}, {8, 9, wide}}, {});
#else
    ASSERT_TRUE(rtb.replaceInLines({{0, 1, wide}, {8, 9, wide}}));
#endif
    EXPECT_EQ(rtb.rawText(), u"<wide>Yb\u2029cXd\u2029<wide>f");
    EXPECT_EQ(rtb.rawText(), rtb.document()->toRawText());
    RichTextBox empty;
    EXPECT_EQ(empty.rawText(), QString());
}

// The plain layout, when the line that made the page as wide as it is narrows, looks for the
// widest line through every block, making a layout for each: after a Replace All in a big page
// that is one for every line.
TEST_F(RichText, AnEditThatNarrowsTheWidestLineLaysOutOnlyTheLinesShown) {
    QString page = QString(70, u'w') + u'\n';
    for (int i = 0; i < 4000; ++i) {
        page += QStringLiteral("row %1\n").arg(i);
    }
    rtb().setText(page);
    QApplication::processEvents();
    rtb().viewport()->repaint();
    // The first line shortened and the last changed, the caret after it, as after a Replace All.
    const std::vector<RichTextBox::Replacement> pieces = {
        {0, 70, u"w"}, {rtb().length() - 4, rtb().length() - 1, u"end"}};
    rtb().replaceRanges(pieces, {});
    rtb().setSelStart(rtb().length());
    QApplication::processEvents();
    rtb().viewport()->repaint();

#ifndef TAGSMITH_PUBLIC_QT
    const auto& blocks = QTextDocumentPrivate::get(rtb().document())->blockMap();
    int layouts = 0;
    for (QTextBlock b = rtb().document()->begin(); b.isValid(); b = b.next()) {
        layouts += blocks.fragment(static_cast<uint>(b.fragmentIndex()))->layout ? 1 : 0;
    }
    EXPECT_LT(layouts, 400);
#endif
    EXPECT_EQ(rtb().document()->lastBlock().previous().text(), "row 3end");
    EXPECT_EQ(rtb().document()->firstBlock().layout()->lineAt(0).textLength(), 1);
    EXPECT_FALSE(rtb().horizontalScrollBar()->isVisible());
}

// An edit inside a page written on one line, made with the keyboard at a place in the line.
struct LongLineCase {
    const char* name;
    double at;        // where the caret goes, as a share of the line
    int selected;     // characters selected from there
    // The expected text is worked out key by key, with the selection already removed. A case with
    // a selection must therefore start with a typed character: Backspace would delete just the
    // selection, while the expected text would lose one character more.
    const char* keys; // typed; "\b" is Backspace, "\x7f" Delete
};

class LongLineEdits : public RichText, public testing::WithParamInterface<LongLineCase> {
protected:
    // Pending events run first and the repaint is immediate, so the layout work is finished when
    // this returns.
    void draw() {
        QApplication::processEvents();
        rtb().viewport()->repaint();
    }
    // Each wrapped line of the page as "start+length at y".
    QStringList wrapped() {
        QStringList out;
        const QTextLayout* layout = rtb().document()->firstBlock().layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            out << QStringLiteral("%1+%2 at %3")
                       .arg(line.textStart())
                       .arg(line.textLength())
                       .arg(line.position().y());
        }
        return out;
    }
};

TEST_P(LongLineEdits, WrapOnlyTheLinesAroundTheEditAsAWholeWrapWould) {
    const LongLineCase& c = GetParam();
    // Words of many lengths, a tag longer than a wrapped line among them.
    QString line;
    for (int i = 0; line.size() < 60000; ++i) {
        line += QStringLiteral("<p id=r%1>w%2 ").arg(i).arg(QString(i % 13, u'o'));
        if (i % 97 == 0) {
            line += QString(300, u'x') + u' ';
        }
    }
    rtb().setText(line);
    draw();
    const int start = static_cast<int>(c.at * rtb().length());
    rtb().setSelStart(start);
    rtb().setSelLength(c.selected);
    rtb().ensureCursorVisible();
    draw();
    const int total = rtb().document()->firstBlock().layout()->lineCount();
    ASSERT_GT(total, 500);

#ifndef TAGSMITH_PUBLIC_QT
    const auto& layout = static_cast<const LongLineLayout&>(rtb().lineLayout());
    const qint64 before = layout.linesLaidOut();
#endif
    QString expected = line;
    int caret = start;
    expected.remove(start, c.selected);
    rtb().setFocus();
    for (const char key : std::string(c.keys)) {
        if (key == '\b') {
            QTest::keyClick(&rtb(), Qt::Key_Backspace);
            expected.remove(--caret, 1);
        } else if (key == '\x7f') {
            QTest::keyClick(&rtb(), Qt::Key_Delete);
            expected.remove(caret, 1);
        } else {
            QTest::keyClick(&rtb(), key);
            expected.insert(caret++, QLatin1Char(key));
        }
        draw();
    }
    EXPECT_EQ(rtb().text(), expected);
    EXPECT_EQ(rtb().selStart(), caret);
#ifndef TAGSMITH_PUBLIC_QT
    // The breaks after an edit may move for some lines before they fall where they were.
    const qint64 laidOut = layout.linesLaidOut() - before;
    EXPECT_LT(laidOut, total / 10) << "of " << total << " wrapped lines";
#endif

    // The same page wrapped from its start gives the same lines.
    const QStringList kept = wrapped();
    rtb().document()->firstBlock().layout()->clearLayout();
    rtb().document()->documentLayout()->blockBoundingRect(rtb().document()->firstBlock());
    EXPECT_EQ(kept, wrapped());
    // And the caret moves through them and back as through any wrapped lines.
    const bool last = caret == rtb().length();
    QTest::keyClick(&rtb(), last ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_NE(rtb().selStart(), caret);
    QTest::keyClick(&rtb(), last ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(rtb().selStart(), caret);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongLineEdits,
                         testing::Values(LongLineCase{"TypedAtTheEnd", 1.0, 0, "abc"},
                                         LongLineCase{"SpaceTypedAtTheEnd", 1.0, 0, " a "},
                                         LongLineCase{"DeletedAtTheEnd", 1.0, 0, "\b\b\b"},
                                         LongLineCase{"TypedInTheMiddle", 0.5, 0, "abc"},
                                         LongLineCase{"SpaceSplitsAWord", 0.3, 0, " "},
                                         LongLineCase{"WordsJoined", 0.7, 0, "\x7f\x7f\b"},
                                         LongLineCase{"LineStartTyped", 0.0, 0, "xy"},
                                         LongLineCase{"SelectionReplaced", 0.4, 700, "z"}),
                         [](const testing::TestParamInfo<LongLineCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
