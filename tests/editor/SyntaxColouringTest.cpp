/*
 * Checks the colours the editor gives to markup, reading them from each line's layout and not from
 * the document's text. A case types or sets text, calls draw() to bring the window up to date,
 * then compares the format ranges of single lines with what the highlight palette gives for the
 * same kind. The layout is read only after a draw, since colours are expected for lines in view
 * alone. Beside the ranges, the cases check that characters, undo history and saved file stay free
 * of colour, and that the menu setting survives a restart.
 */
#include "textcontrol/SyntaxColouring.h"

#include "MainFixture.h"
#include "documents/UndoController.h"
#include "highlight/HighlightPalette.h"

#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// The colouring as the window shows it: what the text control draws each line with.
class SyntaxColouringTest : public MainFixture {
protected:
    // Draws the document window now, as the screen would be brought up to date.
    void draw() {
        // Queued work runs first, so that the repaint, which is immediate, shows its outcome.
        QApplication::processEvents();
        rtb().viewport()->repaint();
    }
    QTextBlock block(int n) { return rtb().document()->findBlockByNumber(n); }
    QString colour(HighlightKind kind) {
        // Taken from the editor's present palette, so expected colours change along with it.
        return HighlightPalette::colour(kind, rtb().palette()).name();
    }
    // The drawn colours of a line, as "start+length colour".
    QStringList colours(int n) {
        QStringList out;
        // Layout formats lie over the text for display only; the document's character formats are
        // separate, and documentHasColours() looks at those.
        for (const QTextLayout::FormatRange& r : block(n).layout()->formats()) {
            out << QStringLiteral("%1+%2 %3")
                       .arg(r.start)
                       .arg(r.length)
                       .arg(r.format.foreground().color().name());
        }
        return out;
    }
    int colouredLines() {
        int n = 0;
        for (QTextBlock b = rtb().document()->begin(); b.isValid(); b = b.next()) {
            n += b.layout()->formats().isEmpty() ? 0 : 1;
        }
        return n;
    }
    // Whether any of the document's own characters carries a colour.
    bool documentHasColours() {
        for (QTextBlock b = rtb().document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(SyntaxColouringTest, TypedMarkupIsDrawnInColourAndTheDocumentStaysPlain) {
    Main& m = start();
    type("<p class=\"x\">a &amp; b</p>");
    draw();
    // Offsets count from the line's start: the tag opens at 0, class is 3 to 7, the quoted value 9
    // to 11, the closing bracket 12, the entity 15 to 19 and the end tag 22 to 25. The equals sign
    // and plain text get no range.
    EXPECT_EQ(colours(0), (QStringList{"0+2 " + colour(HighlightKind::Tag),
                                       "3+5 " + colour(HighlightKind::AttributeName),
                                       "9+3 " + colour(HighlightKind::AttributeValue),
                                       "12+1 " + colour(HighlightKind::Tag),
                                       "15+5 " + colour(HighlightKind::Entity),
                                       "22+4 " + colour(HighlightKind::Tag)}));
    EXPECT_FALSE(documentHasColours());
    // The typing's one step; colouring is no edit.
    EXPECT_EQ(m.undo_controller().history.undo_count(), 1);
    ui.chooseFile(dir.path() + "/typed.htm");
    trigger("SaveAs");
    EXPECT_EQ(contents(dir.path() + "/typed.htm"), "<p class=\"x\">a &amp; b</p>");
}

TEST_F(SyntaxColouringTest, AnUnclosedCommentColoursOnAndClosingItColoursBack) {
    start();
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        lines << "<b>bold</b> text";
    }
    rtb().setText(lines.join('\n'));
    draw();
    const QString tag = "0+3 " + colour(HighlightKind::Tag);
    ASSERT_EQ(colours(8).value(0), tag);
    rtb().setSelStart(0);
    type("<!--");
    draw();
    EXPECT_EQ(colours(8), QStringList{"0+16 " + colour(HighlightKind::Comment)});
    rtb().setSelStart(rtb().document()->findBlockByNumber(4).position());
    type("-->");
    draw();
    EXPECT_EQ(colours(4).value(0), "0+3 " + colour(HighlightKind::Comment));
    EXPECT_EQ(colours(8).value(0), tag);
    EXPECT_FALSE(documentHasColours());
}

TEST_F(SyntaxColouringTest, OnlyTheLinesInViewCarryColours) {
    start();
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        lines << "<td align=left>" + QString::number(i) + "</td>";
    }
    rtb().setText(lines.join('\n'));
    draw();
    EXPECT_FALSE(colours(0).isEmpty());
    QTest::keyClick(&rtb(), Qt::Key_End, Qt::ControlModifier);
    draw();
    EXPECT_TRUE(colours(0).isEmpty());
    EXPECT_FALSE(colours(2999).isEmpty());
    // A loose bound that holds for whatever window height shows fewer than 100 of the 3000 lines.
    EXPECT_LT(colouredLines(), 100);
}

TEST_F(SyntaxColouringTest, RichTextKeepsItsOwnColour) {
    start();
    rtb().setText("<i> ");
    QTextCursor c(rtb().document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    c.insertText("<b>", red);
    draw();
    // The red tag starts at 4 and would add a second range if markup colours covered text that has
    // a colour of its own.
    EXPECT_EQ(colours(0), QStringList{"0+3 " + colour(HighlightKind::Tag)});
}

TEST_F(SyntaxColouringTest, ColoursFollowTheLightOrDarkPalette) {
    start();
    type("<p>");
    for (const auto& [page, text] :
         {std::pair{QColor(Qt::white), QColor(Qt::black)},
          std::pair{QColor(0x20, 0x20, 0x20), QColor(0xe0, 0xe0, 0xe0)}}) {
        QPalette p = rtb().palette();
        p.setColor(QPalette::Base, page);
        p.setColor(QPalette::Text, text);
        rtb().setPalette(p);
        draw();
        const QColor tag = HighlightPalette::colour(HighlightKind::Tag, p);
        EXPECT_EQ(colours(0), QStringList{"0+3 " + tag.name()});
        // Each colour stands out from the page as the text does.
        EXPECT_GT(std::abs(tag.lightnessF() - page.lightnessF()), 0.35);
        const QColor comment = HighlightPalette::colour(HighlightKind::Comment, p);
        EXPECT_GT(std::abs(comment.lightnessF() - page.lightnessF()), 0.3);
    }
}

TEST_F(SyntaxColouringTest, TheSetupItemSwitchesItOffAndOnAndTheChoiceIsKept) {
    Main& m = start();
    QAction* item = m.menu_item("SyntaxColouring");
    EXPECT_EQ(m.findChild<QMenu*>("Setup")->actions().last(), item);
    EXPECT_EQ(item->text(), "&Syntax Colouring");
    EXPECT_TRUE(item->isChecked());
    type("<p>");
    draw();
    EXPECT_FALSE(colours(0).isEmpty());
    trigger("SyntaxColouring");
    EXPECT_FALSE(item->isChecked());
    draw();
    EXPECT_TRUE(colours(0).isEmpty());
    // A new document must follow the setting too, not just the one that was open when it changed.
    trigger("New");
    type("<p>");
    draw();
    EXPECT_TRUE(colours(0).isEmpty());
    for (Child* d : m.documents()) {
        d->datachanged = false;
    }
    m.close();
    EXPECT_EQ(storedValue("SyntaxColouring").toString(), "False");

    // Ends the first run, so the next start has to read the stored choice. Neither m nor item may
    // be used after this.
    main.reset();
    Main& again = start();
    EXPECT_FALSE(again.menu_item("SyntaxColouring")->isChecked());
    type("<p>");
    draw();
    EXPECT_TRUE(colours(0).isEmpty());
    trigger("SyntaxColouring");
    draw();
    EXPECT_EQ(colours(0), QStringList{"0+3 " + colour(HighlightKind::Tag)});
}

} // namespace
