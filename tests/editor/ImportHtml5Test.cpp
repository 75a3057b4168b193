/*
 * Takes RTF into a new document and checks the markup the converters write, first against kept
 * pages and then letter for letter in both markups. Each test sets classicMarkup and the stored
 * markup before start(), brings a fixture in through the file chooser or as a drop on the mailbox,
 * and reads the result from rtb(). The first suite leaves the expected page to KeptPages, while
 * the second carries the expected text in its own rows. A row's converter has to fit its way in,
 * since it is either triggered as a menu item or looked up as a button.
 */
#include "MainFixture.h"
#include "conversions/ConversionsController.h"
#include "conversions/DragDrop_Dialog.h"
#include "support/KeptPages.h"
#include "tags/TagsController.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

namespace {

// The folder is joined to the slash at compile time, so the macro has to stay a string literal.
QString rtfFixturePath(const char* name) {
    return QStringLiteral(TAGSMITH_RTF_FIXTURES "/") + QString::fromLatin1(name);
}

// It returns a value, so it cannot use ASSERT_TRUE: a fixture that does not open is reported by
// name and an empty array goes on to the caller.
QByteArray rtfFixture(const char* name) {
    QFile f(rtfFixturePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// How rich text from outside arrives: File > Import, or a drop onto the mailbox and one of its
// Convert buttons.
enum class H5Way { Import, Mailbox };

struct H5ImportRow {
    // Used with its dashes in the kept page's name and without them as the test's name, so it must
    // stay unique in both forms.
    const char* name;
    H5Way way;
    // The RTF fixture, and the menu item or the mailbox's button of the converter.
    const char* fixture;
    const char* converter;
};

// RTF files from a word processor into a new document in today's markup, the document kept
// as the body of a page the checker reads.
class Html5Import : public MainFixture, public testing::WithParamInterface<H5ImportRow> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        classicMarkup = false;
        stored("markup", "html5");
        start();
    }
    // Sends DocDrop the events of a real drag in their order, enter and then drop. sendEvent
    // returns only once the event is handled, so data can live on the stack and the accepted flag
    // can be read at once.
    void dropOnTheMailbox(const QByteArray& rtf) {
        main->tags().process_comm(QStringLiteral("!DragDrop"));
        QWidget* target = main->conversions().drag_drop_dialog()->DocDrop;
        QMimeData data;
        data.setData(QStringLiteral("text/rtf"), rtf);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        ASSERT_TRUE(dropped.isAccepted());
    }
};

TEST_P(Html5Import, WritesTodaysMarkupThatPassesTheChecker) {
    const H5ImportRow& r = GetParam();
    if (r.way == H5Way::Import) {
        ui.chooseFile(rtfFixturePath(r.fixture));
        trigger(QString::fromLatin1(r.converter));
    } else {
        // The mailbox gets the file's bytes, not its path, and the button is then found by its
        // object name.
        dropOnTheMailbox(rtfFixture(r.fixture));
        main->conversions()
            .drag_drop_dialog()
            ->findChild<QPushButton*>(QString::fromLatin1(r.converter))
            ->click();
    }
    const QString out = rtb().text();
    // Nothing of the classic texts, and no font of the editor's own.
    for (const char* classic : {"<Left", "<Font", "<Br>", "<P>", "Courier New", "Colspec"}) {
        // The search minds case, which is what tells the markups apart: "<P>" is a failure here
        // while "<p>" passes.
        EXPECT_FALSE(out.contains(QString::fromLatin1(classic))) << classic << "\n"
                                                                 << out.toStdString();
    }
    // An empty string means the page matches. The row import-table-as-table, for one, is compared
    // under the name convert-import-table-as-table.
    EXPECT_EQ(KeptPages::compare(QStringLiteral("convert-") + QString::fromLatin1(r.name),
                                 KeptPages::wrap(QString::fromLatin1(r.name), out))
                  .toStdString(),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Html5Import,
    testing::Values(
        H5ImportRow{"import-formatting-as-text", H5Way::Import, "formatting.rtf", "ImportText"},
        H5ImportRow{"import-paragraphs-as-text", H5Way::Import, "paragraphs.rtf", "ImportText"},
        H5ImportRow{"import-paragraphs-as-outline", H5Way::Import, "paragraphs.rtf",
                    "ImportOutline"},
        H5ImportRow{"import-table-as-table", H5Way::Import, "table.rtf", "ImportTable"},
        H5ImportRow{"import-symbols-as-text", H5Way::Import, "symbols.rtf", "ImportText"},
        H5ImportRow{"mailbox-formatting-as-text", H5Way::Mailbox, "formatting.rtf", "C_Text"},
        H5ImportRow{"mailbox-table-as-table", H5Way::Mailbox, "table.rtf", "C_Table"}),
    [](const testing::TestParamInfo<H5ImportRow>& row) {
        // Test names may not contain dashes, so import-table-as-table runs as importtableastable.
        return QString::fromLatin1(row.param.name).remove('-').toStdString();
    });

struct H5BothRow {
    const char* name;
    bool classic;
    std::string expected;
};

// One paragraph of a word processor's RTF as each markup writes it.
class Html5ImportBoth : public MainFixture, public testing::WithParamInterface<H5BothRow> {};

TEST_P(Html5ImportBoth, AnRtfParagraphAsEachMarkupWritesIt) {
    classicMarkup = GetParam().classic;
    stored("markup", GetParam().classic ? "classic" : "html5");
    start();
    ui.chooseFile(rtfFixturePath("formatting.rtf"));
    trigger(QStringLiteral("ImportText"));
    EXPECT_EQ(rtb().text().toStdString(), GetParam().expected);
}

// Both rows come from the same fixture. The classic text repeats face, size and colour for every
// run, even plain black Times New Roman, and lets <B> and <I> cross the font tags. The Html5 text
// names only what differs: the red and blue runs get a colour, and "big" gets Arial at 18pt where
// the classic row has Size=+8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Html5ImportBoth,
    testing::Values(
        H5BothRow{"Classic", true,
                  "<Left><Font Size=+2 face=\"Times New Roman\" Color=#000000>plain <B>bold "
                  "</B><I></Font><Font Size=+2 face=\"Times New Roman\" Color=#FF0000>red italic "
                  "</I><U></Font><Font Size=+2 face=\"Times New Roman\" Color=#000000>under</U> "
                  "not <S>gone</S> </Font><Font Size=+8 face=\"Arial\" Color=#000000>big</Font>"
                  "<Font Size=+2 face=\"Times New Roman\" Color=#0000FF> blue</Font><Font Size=+2 "
                  "face=\"Times New Roman\" Color=#000000> auto<P>\n\n</Font></Left>"},
        H5BothRow{"Html5", false,
                  "<p>plain <strong>bold </strong><span style=\"color: #FF0000\"><em>red italic "
                  "</em></span><u>under</u> not <s>gone</s> <span style=\"font-family: 'Arial'; "
                  "font-size: 18pt\">big</span><span style=\"color: #0000FF\"> blue</span> "
                  "auto</p>\n"}),
    [](const testing::TestParamInfo<H5BothRow>& row) { return std::string(row.param.name); });

} // namespace
