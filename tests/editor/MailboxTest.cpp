/*
 * The mailbox window takes a drop from another program, holds it, and on a press of a Convert
 * button puts it into the document at the caret and turns it into HTML there. Drops are imitated
 * by sending Qt's drag events straight to the drop box, with data as plain text, HTML, RTF or a
 * file. Insertion and conversion each leave their own undo snapshot, so a conversion that is
 * broken off still leaves the dropped text. The conversion turns the event loop while it runs, and
 * two tests use that to cancel it or to close its document midway.
 */
#include "MainFixture.h"
#include "TrackerText.h"
#include "conversions/ConversionsController.h"
#include "conversions/DragDrop_Dialog.h"
#include "conversions/OutlineToHtml.h"
#include "conversions/RtfReader.h"
#include "conversions/TabToTable.h"
#include "conversions/TextToHtml.h"
#include "documents/UndoController.h"
#include "longrun/LongRun.h"
#include "longrun/PBForm.h"
#include "shell/HelpViewer.h"
#include "tags/TagsController.h"
#include "textcontrol/FormatReader.h"
#include "textcontrol/RichEdit.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace {

// What "a", a tab, "b" and a line break become: a table of one row, whose cells are header cells
// because the first row is taken as the heading.
const std::string kTable = "<Table Border=1 Width=80% Align=Center Colspec=\"L20 L20 \">\n"
                           "<Caption Align=Top>(Table Caption)</Caption>\n\n"
                           "<!-- Row # 1 -->\n<Tr><Th align=left>" +
                           T("a") + "</Th><Th align=left>" + T("b") + "</Th></Tr>\n\n</Table>\n";

// Two paragraphs, the second starting with a tab, so that the table and outline converters have
// some structure to work on.
const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 one\\par\\tab two}";

class Mailbox : public MainFixture {
protected:
    // The tests open the mailbox by its menu item or command word before they use this.
    DragDrop_Dialog& mailbox() { return *main->conversions().drag_drop_dialog(); }
    // A drop onto the mailbox's drop box, as a drag from another program ends.
    void drop(QMimeData* data) {
        // The data belongs to this helper, which deletes it at the end; the caller must not touch
        // it again. Both events only point to it, so it has to live until the second has been
        // delivered.
        QWidget* target = mailbox().DocDrop;
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // An expectation and not an assertion, so a refused drop still reaches the delete below.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        delete data;
    }
    // What the converter of a Convert button makes of the formatted text put between two
    // brackets, worked out apart.
    QString converted(const FormattedText& text, const std::string& button) {
        RichTextBox box;
        // Set before the text goes in, because the document's default font is handed to the
        // converter as the base font below.
        box.setFont(main->def_font);
        box.setText("[]");
        box.setSelStart(1);
        // The text goes in at position 1, after the opening bracket, and `end` marks where it
        // stops. The tests make the same insertion in the editor, so the converter sees the same
        // surroundings here.
        const qsizetype end = RichEdit::insert(box, text);
        const FormattedRange r = FormatReader::read(*box.document(), 1, end + 1);
        const QFont base = box.document()->defaultFont();
        std::unique_ptr<Conversion> c;
        if (button == "C_Table") {
            c = std::make_unique<TabToTable>(r, base, 1, end);
        } else if (button == "C_Text") {
            c = std::make_unique<TextToHtml>(r, base, 1, end);
        } else {
            c = std::make_unique<OutlineToHtml>(r, base, 1, end);
        }
        // With a deadline that never comes, one call carries the conversion through; there is no
        // need to call it again slice by slice.
        c->run(QDeadlineTimer(QDeadlineTimer::Forever));
        // An empty result from the table converter stands for leaving the inserted text as it is.
        // With `end` at 4, mid(1, 3) gives the three characters after the bracket.
        return button == "C_Table" && c->result().isEmpty() ? box.text().mid(1, end - 1)
                                                            : c->result();
    }
};

TEST_F(Mailbox, OpensFromTheMenuAndTheCommandWordWithItsTextsAndButtons) {
    start();
    trigger("OpenDragDrop");
    EXPECT_EQ(main->menu_item("OpenDragDrop")->shortcut(), QKeySequence("Ctrl+D"));
    DragDrop_Dialog& m = mailbox();
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(m.hello);
    EXPECT_EQ(m.windowTitle(), "Tagsmith Post Office");
    // Qt reads a single ampersand in a title as the mark of a shortcut key, so the doubled one is
    // what shows one on screen.
    EXPECT_EQ(m.Frame1->title(), "Drag && Drop \"Mailbox\"");
    EXPECT_EQ(m.Frame2->title(), "Drop Selection Here");
    EXPECT_TRUE(m.Label1->text().startsWith("1. Select the desired insertion\n     point in your"));
    EXPECT_TRUE(m.Label1->text().endsWith("\n\n4. Press the desired 'Convert' button."));
    EXPECT_EQ(m.C_Table->text(), "Convert to Table");
    EXPECT_EQ(m.C_Text->text(), "Convert to Text");
    EXPECT_EQ(m.C_Outline->text(), "Convert to Outline");
    EXPECT_EQ(m.picture(), "i1");
    // The keys alone would not show that the user can tell an empty mailbox from a full one, so
    // the images are compared too.
    EXPECT_NE(m.piclist["i1"].toImage(), m.piclist["i2"].toImage());
    m.help->click();
    EXPECT_EQ(main->help_viewer()->shownAnchor(), "topic108");
    m.Close->click();
    EXPECT_FALSE(m.isVisible());
    // `hello` follows the window: true while it is open, false once it is closed.
    EXPECT_FALSE(m.hello);
    main->tags().process_comm("!DragDrop");
    // The same dialog object comes back, since `m` still refers to it.
    EXPECT_TRUE(m.isVisible());
}

struct DropCase {
    const char* name;
    // A function and not ready data, because the file cases need the folder of the running test,
    // and each drop deletes its data.
    std::function<QMimeData*(const QString& dir)> data;
    // The object name of the button, by which the test finds it in the window.
    const char* button;
    // Empty: what the converter makes of the RTF reader's result for kRtf.
    std::string expected;
};

class Drops : public Mailbox, public testing::WithParamInterface<DropCase> {};

QMimeData* typed(const char* type, const QByteArray& bytes) {
    auto* d = new QMimeData;
    d->setData(QString::fromLatin1(type), bytes);
    return d;
}

QMimeData* fileAt(const QString& dir, const char* name, const QByteArray& bytes) {
    QFile f(dir + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    auto* d = new QMimeData;
    // The file is closed as `f` goes out of scope on return, so its bytes are on disk before the
    // drop is sent.
    d->setUrls({QUrl::fromLocalFile(f.fileName())});
    // A file manager offers the path as text too; the file wins.
    d->setText(f.fileName());
    return d;
}

TEST_P(Drops, TakeTheDropAndConvertItAtTheCaret) {
    const DropCase& c = GetParam();
    start();
    rtb().setText("[]");
    // The caret stands between the brackets, so the result also shows that the text landed there
    // and that nothing around it was converted.
    rtb().setSelStart(1);
    main->tags().process_comm("!DragDrop");
    drop(c.data(dir.path()));
    EXPECT_TRUE(mailbox().holds_text());
    EXPECT_EQ(mailbox().picture(), "i2");
    // Counted after the drop and before the button, so the difference of two comes from the press
    // alone.
    const int undos = main->undo_controller().history.undo_count();
    mailbox().findChild<QPushButton*>(c.button)->click();
    // An empty expectation in the table means the result is worked out by running the reader and
    // the converter directly; the test then checks that the mailbox adds nothing of its own.
    const std::string expected =
        c.expected.empty() ? converted(RtfReader::read(kRtf), c.button).toStdString() : c.expected;
    EXPECT_EQ(rtb().text().toStdString(), "[" + expected + "]");
    // The insertion and the conversion each took a snapshot.
    EXPECT_EQ(main->undo_controller().history.undo_count(), undos + 2);
    EXPECT_FALSE(mailbox().holds_text());
    EXPECT_EQ(mailbox().DocDrop->text(), "");
    EXPECT_EQ(mailbox().picture(), "i1");
}

// The file cases are told apart by extension, in capitals as well: "page.HTM" is read as HTML,
// while "notes.txt" goes in as plain text. The tab in the latter makes the second line an item
// below the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drops,
    testing::Values(
        DropCase{"PlainTextToTable",
                 [](const QString&) {
                     auto* d = new QMimeData;
                     d->setText("a\tb\n");
                     return d;
                 },
                 "C_Table", kTable},
        DropCase{"HtmlToText",
                 [](const QString&) {
                     auto* d = new QMimeData;
                     d->setHtml("<p><b>x</b>y<br>z</p>");
                     // A poorer version of the same content. The bold in the expected result shows
                     // that the HTML was taken.
                     d->setText("xy z");
                     return d;
                 },
                 "C_Text",
                 "<B><Left><Font face=\"Courier New\" Color=#000000>x</B>y<Br>\nz</Font></Left>"},
        // Only what the HTML holds: no empty line before the table (the first row is the header)
        // nor after it.
        DropCase{"HtmlTableToTable",
                 [](const QString&) {
                     auto* d = new QMimeData;
                     d->setHtml("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>"
                                "</table>");
                     return d;
                 },
                 "C_Table",
                 "<Table Border=1 Width=80% Align=Center Colspec=\"L20 L20 \">\n"
                 "<Caption Align=Top>(Table Caption)</Caption>\n\n"
                 "<!-- Row # 1 -->\n<Tr><Th align=left>" +
                     T("a") + "</Th><Th align=left>" + T("b") +
                     "</Th></Tr>\n\n<!-- Row # 2 -->\n<Tr><Td align=left>" + T("c") +
                     "</Td><Td align=left>" + T("d") + "</Td></Tr>\n\n</Table>\n"},
        DropCase{"HtmlTableBetweenLinesToText",
                 [](const QString&) {
                     auto* d = new QMimeData;
                     // Each of the three parts must end up on a line of its own, with no empty
                     // line where the table begins or ends.
                     d->setHtml("<p>x</p><table><tr><td>a</td></tr></table><p>y</p>");
                     return d;
                 },
                 "C_Text", T("x<Br>\na<Br>\ny")},
        DropCase{"RtfToOutline", [](const QString&) { return typed("text/rtf", kRtf); },
                 "C_Outline", ""},
        DropCase{"ApplicationRtfToText",
                 [](const QString&) { return typed("application/rtf", kRtf); }, "C_Text", ""},
        DropCase{"RtfFileToTable", [](const QString& dir) { return fileAt(dir, "list.rtf", kRtf); },
                 "C_Table", ""},
        DropCase{"HtmlFileToText",
                 [](const QString& dir) { return fileAt(dir, "page.HTM", "<i>k</i>"); }, "C_Text",
                 "<I><Left><Font face=\"Courier New\" Color=#000000>k</I></Font></Left>"},
        DropCase{"OtherFileAsPlainText",
                 [](const QString& dir) { return fileAt(dir, "notes.txt", "one\n\ttwo"); },
                 "C_Outline", T("one") + "\n<Ul>\n<Li>" + T("two")}),
    [](const testing::TestParamInfo<DropCase>& row) { return std::string(row.param.name); });

TEST_F(Mailbox, ConvertsIntoANewDocumentWhenNoneIsOpenAndKeepsTwoDropsTogether) {
    start();
    // Cleared so that closing the last document leaves none open, which the loop below counts on.
    main->new_doc_at_startup = false;
    while (main->files_open > 0) {
        main->do_close();
    }
    main->tags().process_comm("!DragDrop");
    // Opening the mailbox with no document makes one. It is closed again so that the button has to
    // make its own.
    EXPECT_EQ(main->files_open, 1);
    main->do_close();
    auto* first = new QMimeData;
    first->setText("a\t");
    drop(first);
    auto* second = new QMimeData;
    // Joined to the first drop this gives "a", tab, "b", line break, so the result must equal the
    // table of a single drop. Were the second drop to replace the first, the "a" would be missing.
    second->setText("b\n");
    drop(second);
    // Dropping alone opens no document; that waits for the button.
    ASSERT_EQ(main->files_open, 0);
    mailbox().C_Table->click();
    ASSERT_EQ(main->files_open, 1);
    EXPECT_EQ(rtb().text().toStdString(), kTable);
}

TEST_F(Mailbox, AnEmptyMailboxConvertsNothing) {
    start();
    rtb().setText("x");
    main->tags().process_comm("!DragDrop");
    const int undos = main->undo_controller().history.undo_count();
    mailbox().C_Text->click();
    EXPECT_EQ(rtb().text(), "x");
    // No snapshot either, so Undo gains no step that changes nothing.
    EXPECT_EQ(main->undo_controller().history.undo_count(), undos);
    EXPECT_EQ(mailbox().picture(), "i1");
}

TEST_F(Mailbox, ACancelledConversionLeavesTheDropSelectedWithTwoUndoSteps) {
    start();
    rtb().setText("[]");
    rtb().setSelStart(1);
    main->tags().process_comm("!DragDrop");
    auto* d = new QMimeData;
    // Two hundred lines, 1000 characters, so that the conversion is still going when the timer
    // fires.
    const QString text = QStringLiteral("line\n").repeated(200);
    d->setText(text);
    drop(d);
    // Queued before the press. It fires in the event loop turned by the conversion, when the
    // progress window exists.
    QTimer::singleShot(0, main.get(),
                       [this] { main->long_run().progress().pbform()->Cancel->click(); });
    mailbox().C_Text->click();
    EXPECT_EQ(rtb().text(), "[" + text + "]");
    EXPECT_EQ(rtb().selStart(), 1);
    // The dropped text stays selected, all 1000 characters from position 1, so the user can try
    // another conversion on it.
    EXPECT_EQ(rtb().selLength(), text.size());
    main->undo_controller().do_undo();
    // The first Undo takes back the conversion's snapshot, which changed no text; the second
    // removes the drop itself.
    EXPECT_EQ(rtb().text(), "[" + text + "]");
    main->undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "[]");
}

// The event loop runs while a drop is converted: the user may close the document meanwhile,
// saving it first.
TEST_F(Mailbox, ClosingTheDocumentWhileItsDropIsConvertedSavesItAndStopsTheConversion) {
    start();
    type("[]");
    rtb().setSelStart(1);
    main->tags().process_comm("!DragDrop");
    auto* d = new QMimeData;
    const QString text = QStringLiteral("a\tb\tc\n").repeated(400);
    d->setText(text);
    drop(d);
    const QString saved = dir.path() + "/saved.htm";
    ui.answer(Ui::Answer::Yes);
    // The answer and the file name are set up before the press, because the closing asks for both
    // while the conversion is still running.
    ui.chooseFile(saved);
    bool closed = false;
    QTimer::singleShot(0, main.get(), [&] {
        // The assertion leaves only this lambda; `closed` then stays false and the test fails
        // further down.
        ASSERT_TRUE(main->long_run().progress().pbform()->isVisible());
        closed = doc().parentWidget()->close();
    });
    mailbox().C_Table->click();
    // Deletions put off with deleteLater wait in the event queue. They are carried out here, so
    // that leftovers of the run that still used the document would show before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(main->documents().isEmpty());
    // The saved file holds the raw drop between its brackets, 2402 bytes, with no half-made table
    // in it.
    EXPECT_EQ(contents(saved), ("[" + text + "]").toUtf8());
}

TEST_F(Mailbox, AFileThatCannotBeReadIsReported) {
    start();
    main->tags().process_comm("!DragDrop");
    auto* d = new QMimeData;
    d->setUrls({QUrl::fromLocalFile(dir.path() + "/missing.rtf")});
    // The drop is accepted all the same, as the helper checks; the failure comes to light only
    // when the file is read, and the message names its path.
    drop(d);
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_TRUE(ui.asked[0].text.contains(dir.path() + "/missing.rtf"));
    // A failed read must leave the mailbox as it was, empty and with its first picture.
    EXPECT_FALSE(mailbox().holds_text());
    EXPECT_EQ(mailbox().picture(), "i1");
}

} // namespace
