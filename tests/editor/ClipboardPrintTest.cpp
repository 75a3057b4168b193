/*
 * Drives clipboard, print and font commands through a running main window and checks what they
 * leave behind in the document, the clipboard, a PDF or the stored settings. Answers to dialogs
 * are scripted on ui before the command that asks for them, and ui.asked records the questions in
 * order. Printing goes to a PDF in the fixture's folder, whose text is then extracted and
 * searched. The font tests also start the window a second time to see what survives a run.
 */
#include "MainFixture.h"
#include "documents/DocumentsController.h"
#include "documents/UndoController.h"

#include <QClipboard>
#include <QProcess>

namespace {

using Clipboard = MainFixture;

TEST_F(Clipboard, CutCopyAndPasteExchangePlainTextWithUndo) {
    Main& m = start();
    type("one two");
    // Position 4 with length 3 selects "two". Copy leaves that selection alone, so the Cut further
    // down removes the same word.
    rtb().setSelStart(4);
    rtb().setSelLength(3);
    trigger("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "two");
    // Copy takes no snapshot: the one step is the typing's.
    EXPECT_EQ(m.undo_controller().history.undo_count(), 1);
    trigger("Cut");
    EXPECT_EQ(rtb().text(), "one ");
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "one two");
    EXPECT_EQ(rtb().selLength(), 3);
    // Setting the start also drops the selection that undo brought back. Paste therefore inserts
    // at 0 and gives "twoone two", ten characters, where a kept length of 3 would have replaced
    // "one".
    rtb().setSelStart(0);
    m.toolbar_click("Paste");
    EXPECT_EQ(rtb().text(), "twoone two");
    trigger("SelectAll");
    EXPECT_EQ(rtb().selLength(), 10);
}

TEST_F(Clipboard, NothingSelectedCopiesEmptyAndAnEmptyClipboardDeletesTheSelection) {
    Main& m = start();
    ASSERT_EQ(m.files_open, 1);
    type("keep");
    QGuiApplication::clipboard()->setText("old");
    // With no selection, Copy still overwrites "old" with an empty text. The Paste below then
    // replaces the selected "ke" with nothing, which leaves "ep".
    trigger("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    rtb().setSelStart(0);
    rtb().setSelLength(2);
    trigger("Paste");
    EXPECT_EQ(rtb().text(), "ep");
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "keep");
}

class Printing : public MainFixture {
protected:
    // Has pdftotext write to standard output and waits for it to end. If the tool cannot run, the
    // result is empty, so a check that some text is absent means something only beside one that
    // other text is present.
    QString printedText(const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(Printing, ASelectionPrintsAloneAndStaysSelected) {
    start();
    rtb().setText("first line\nSECOND line\nthird line");
    // "first line" and its line break take 11 characters, so the second line starts at 11 and is
    // itself 11 long.
    rtb().setSelStart(11);
    rtb().setSelLength(11);
    const QString pdf = dir.path() + "/sel.pdf";
    ui.printTo(pdf);
    trigger("PrintDoc");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_TRUE(ui.asked[0].selection);
    const QString printed = printedText(pdf);
    EXPECT_TRUE(printed.contains("SECOND line")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("first"));
    EXPECT_EQ(rtb().selStart(), 11);
    EXPECT_EQ(rtb().selLength(), 11);
}

TEST_F(Printing, WithoutASelectionTheWholeTextPrintsWrappedAtThePageWidth) {
    Main& m = start();
    QString words;
    for (int i = 0; i < 60; ++i) {
        words += QString("word%1 ").arg(i);
    }
    rtb().setText("title\n" + words);
    // A caret away from the start, with no selection, shows whether printing moves it. The right
    // margin is noted for the same reason, since the print is wrapped to the page and the editor's
    // own margin must come back unchanged.
    rtb().setSelStart(3);
    const int margin = rtb().rightMargin();
    const QString pdf = dir.path() + "/all.pdf";
    ui.printTo(pdf);
    m.toolbar_click("Print");
    EXPECT_FALSE(ui.asked[0].selection);
    QStringList lines = printedText(pdf).split('\n');
    // Blank lines are dropped so that index 0 is the title and index 1 the start of the long line.
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("title"));
    // The long line is wrapped: its first and last words land on different printed lines.
    EXPECT_TRUE(lines[1].contains("word0 "));
    const auto last = std::find_if(lines.cbegin(), lines.cend(),
                                   [](const QString& line) { return line.contains("word59"); });
    EXPECT_GT(last - lines.cbegin(), 1);
    EXPECT_EQ(rtb().selStart(), 3);
    EXPECT_EQ(rtb().selLength(), 0);
    EXPECT_EQ(rtb().rightMargin(), margin);
}

TEST_F(Printing, CancellingPrintsNothing) {
    Main& m = start();
    type("text");
    // A null path stands for a cancelled print dialog. That dialog must remain the only question,
    // with no error message after it.
    ui.printTo(QString());
    m.documents_controller().do_print();
    EXPECT_EQ(rtb().selStart(), 4);
    EXPECT_EQ(ui.asked.size(), 1);
}

TEST_F(Printing, AJobThatCannotStartIsToldAndTheSelectionKept) {
    Main& m = start();
    type("text");
    rtb().setSelStart(1);
    // The folder does not exist, so the file cannot be created. Two questions follow, the print
    // dialog and then the error message, and the second takes the scripted Ok.
    const QString pdf = dir.path() + "/no such folder/out.pdf";
    ui.printTo(pdf);
    ui.answer(Ui::Answer::Ok);
    m.documents_controller().do_print();
    ASSERT_EQ(ui.asked.size(), 2);
    EXPECT_EQ(ui.asked[1].text,
              "Unable to print document1:\nThe file " + pdf + " cannot be written.");
    EXPECT_EQ(ui.asked[1].icon, Ui::Icon::Critical);
    EXPECT_EQ(rtb().selStart(), 1);
    EXPECT_EQ(rtb().selLength(), 0);
}

using DefaultFont = MainFixture;

TEST_F(DefaultFont, ChangesTheCurrentDocumentNewOnesAndTheNextRun) {
    Main& m = start();
    Child* first = &doc();
    // The second document becomes the current one, so the font picked below must reach it and
    // leave the first as it was.
    trigger("New");
    QFont chosen("DejaVu Sans Mono", 14);
    chosen.setItalic(true);
    ui.pickFont(chosen);
    trigger("Font");
    EXPECT_EQ(ui.presetFont.family(), "Courier New");
    EXPECT_EQ(rtb().font().family(), "DejaVu Sans Mono");
    EXPECT_TRUE(rtb().font().italic());
    EXPECT_NE(first->RTB1->font().family(), "DejaVu Sans Mono");
    trigger("New");
    EXPECT_EQ(rtb().font().pointSizeF(), 14);
    // Cancelling the font dialog must keep the default chosen before.
    ui.pickFont(std::nullopt);
    trigger("Font");
    EXPECT_EQ(m.def_font.family(), "DejaVu Sans Mono");
    m.close();
    // The first window is dropped here, so the next start() can know the font only from the stored
    // settings. Use again, not m, from this point.
    main.reset();
    Main& again = start();
    EXPECT_EQ(again.def_font.family(), "DejaVu Sans Mono");
    EXPECT_TRUE(again.def_font.italic());
    EXPECT_EQ(storedValue("fontsize").toString(), "14");
}

TEST_F(DefaultFont, WithNoDocumentOnlyTheDefaultChanges) {
    // Has to be stored before start(), which reads it to decide whether a first document is
    // opened.
    stored("NewDocAtStartup", "False");
    Main& m = start();
    ui.pickFont(QFont("DejaVu Serif", 9));
    trigger("Font");
    EXPECT_EQ(m.def_font.family(), "DejaVu Serif");
    EXPECT_EQ(m.files_open, 0);
}

} // namespace
