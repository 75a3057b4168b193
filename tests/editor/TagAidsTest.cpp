#include "MainFixture.h"
#include "aids/TagAidsController.h"
#include "shell/MenuNames.h"

#include <QMenu>
#include <QRegularExpression>

// The tag aids at the real text control: keys typed into a document, the Edit menu's
// commands, and Undo taking an aid's edit back with the key that caused it. "|" in a page
// marks the caret.

namespace {

class TagAids : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        tagAids = true;
    }
    // A new document holding `marked`, the caret at its "|".
    void page(const char* marked) {
        start();
        trigger("New");
        QString text = QString::fromUtf8(marked);
        const int at = static_cast<int>(text.indexOf(u'|'));
        text.remove(at, 1);
        rtb().setText(text);
        rtb().setSelStart(at);
        rtb().setFocus();
    }
    // The document's text with "|" at the caret.
    QString shown() {
        QString text = rtb().text();
        return text.insert(rtb().selStart(), u'|');
    }
    void undo() { QTest::keyClick(&rtb(), Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(&rtb(), Qt::Key_Y, Qt::ControlModifier); }
    // The tags the matching highlight marks, in order.
    QStringList marked() {
        QCoreApplication::processEvents();
        QStringList marks;
        for (const QTextEdit::ExtraSelection& mark : rtb().extraSelections()) {
            marks << mark.cursor.selectedText();
        }
        return marks;
    }
};

struct KeysCase {
    const char* name;
    const char* before; // "|" at the caret
    const char* typed;
    const char* after;
};

class TagAidsKeys : public TagAids, public testing::WithParamInterface<KeysCase> {};

TEST_P(TagAidsKeys, TypedTagsClosedAndCompleted) {
    page(GetParam().before);
    type(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(shown(), QString::fromUtf8(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TagAidsKeys,
    testing::Values(
        KeysCase{"StartTagClosed", "|", "<div>", "<div>|</div>"},
        KeysCase{"CaseAsTyped", "|", "<P>", "<P>|</P>"},
        KeysCase{"WithAttributes", "|", "<a href=\"x\">", "<a href=\"x\">|</a>"},
        KeysCase{"VoidElement", "|", "<br>", "<br>|"},
        KeysCase{"SelfClosing", "|", "<span/>", "<span/>|"},
        KeysCase{"GtInQuotedValue", "|", "<a title=\"a>", "<a title=\"a>|"},
        KeysCase{"InComment", "<!-- | -->", "<b>", "<!-- <b>| -->"},
        KeysCase{"InScript", "<script>|</script>", "if (a<b>", "<script>if (a<b>|</script>"},
        KeysCase{"InStyle", "<style>|</style>", "a>b", "<style>a>b|</style>"},
        KeysCase{"EndTagFollows", "|</p>", "<p>", "<p>|</p>"},
        // Typing on over a completed name writes it once.
        KeysCase{"EndTagTyped", "<b>x|", "</b>", "<b>x</b>|"},
        KeysCase{"EndTagWrittenBefore", "<p><b>x|</b></p>", "</b>", "<p><b>x</b>|</p>"},
        KeysCase{"TypedOnPastCompletion", "<b>x|", "</i", "<b>x</b>i|"},
        KeysCase{"NameCompleted", "<div><span>x|", "</", "<div><span>x</span>|"},
        KeysCase{"ParagraphLeftOpen", "<body><p>one<p>two|", "</", "<body><p>one<p>two</p>|"},
        KeysCase{"VoidNotCompleted", "<ul><li>a<br>|", "</", "<ul><li>a<br></li>|"},
        KeysCase{"ScriptCompleted", "<script>x = 1;|", "</", "<script>x = 1;</script>|"},
        KeysCase{"NothingOpen", "text|", "</", "text</|"},
        KeysCase{"CrLfPageAcrossLines", "<ul\r\n class=x>\r\n|", "</", "<ul\n class=x>\n</ul>|"}),
    [](const auto& row) { return std::string(row.param.name); });

// An end tag written or a name completed is one undo step with its key: Undo takes both back,
// Redo brings both again.
TEST_F(TagAids, AnAidsEditIsUndoneWithItsKey) {
    page("<p>a|");
    type(">");
    // A ">" in text closes no tag; the typing so far is one run.
    type(" <b>");
    ASSERT_EQ(shown(), "<p>a> <b>|</b>");
    undo();
    EXPECT_EQ(shown(), "<p>a|");
    redo();
    EXPECT_EQ(rtb().text(), "<p>a> <b></b>");
}

TEST_F(TagAids, ACompletionIsUndoneWithItsKey) {
    page("<em>x|");
    type("</");
    ASSERT_EQ(shown(), "<em>x</em>|");
    undo();
    EXPECT_EQ(shown(), "<em>x|");
}

struct RenameCase {
    const char* name;
    const char* before;
    const char* typed;
    const char* after;
};

class TagAidsRename : public TagAids, public testing::WithParamInterface<RenameCase> {};

TEST_P(TagAidsRename, PartnerRenamedWithTheName) {
    page(GetParam().before);
    type(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(shown(), QString::fromUtf8(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TagAidsRename,
    testing::Values(RenameCase{"StartRenamesEnd", "<div|>x</div>", "v", "<divv|>x</divv>"},
                    RenameCase{"EndRenamesStart", "<p>x</p|>", "re", "<pre>x</pre|>"},
                    RenameCase{"Shortened", "<div|>x</div>", "\b\b", "<d|>x</d>"},
                    RenameCase{"WipedAndRetyped", "<b|>x</b>", "\bi", "<i|>x</i>"},
                    RenameCase{"NestedPartner", "<b|><b>x</b></b>", "i", "<bi|><b>x</b></bi>"},
                    RenameCase{"SpaceEndsTheName", "<b|>x</b>", " c", "<b c|>x</b>"},
                    RenameCase{"VoidHasNoPartner", "<br|><p></br>", "x", "<brx|><p></br>"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TagAids, ARenameIsUndoneWithItsKeys) {
    page("<ol|>x</ol>");
    type("\b\bul");
    ASSERT_EQ(rtb().text(), "<ul>x</ul>");
    undo();
    EXPECT_EQ(rtb().text(), "<ol>x</ol>");
}

TEST_F(TagAids, PartnerHighlighted) {
    page("<div><b>x</b></d|iv>");
    EXPECT_EQ(marked(), (QStringList{"</div>", "<div>"}));
    rtb().setSelStart(7);
    EXPECT_EQ(marked(), (QStringList{"<b>", "</b>"}));
    // In text, in a void element's tag and in a comment nothing is marked.
    for (const char* text : {"<p>x|</p>", "<p><b|r></p>", "<p><!-- <b|> --></p>"}) {
        rtb().setText(QString::fromUtf8(text).remove(u'|'));
        rtb().setSelStart(static_cast<int>(QByteArray(text).indexOf('|')));
        EXPECT_EQ(marked(), QStringList()) << text;
    }
}

TEST_F(TagAids, GoToMatchingTagAndSelectElement) {
    page("<div>\n<b>x</b>\n</d|iv>");
    trigger(MenuItem::GoToMatchingTag);
    EXPECT_EQ(rtb().selStart(), 1);
    trigger(MenuItem::GoToMatchingTag);
    EXPECT_EQ(rtb().selStart(), 16);
    rtb().setSelStart(9);
    trigger(MenuItem::SelectElement);
    EXPECT_EQ(rtb().selText(), "<b>x</b>");
    rtb().setSelStart(2);
    trigger(MenuItem::SelectElement);
    EXPECT_EQ(rtb().selText(), "<div>\n<b>x</b>\n</div>");
}

// The Setup switches are on at a first run, switch the aids off at once, and are kept.
TEST_F(TagAids, SwitchesInSetup) {
    page("|");
    EXPECT_TRUE(main->menu_item(MenuItem::AutoCloseTags)->isChecked());
    EXPECT_TRUE(main->menu_item(MenuItem::MatchTags)->isChecked());
    trigger(MenuItem::AutoCloseTags);
    trigger(MenuItem::MatchTags);
    type("<div>x</");
    EXPECT_EQ(shown(), "<div>x</|");
    rtb().setSelStart(2);
    EXPECT_EQ(marked(), QStringList());
    doc().datachanged = false;
    main->close();
    EXPECT_EQ(storedValue("AutoCloseTags").toString().toLower(), "false");
    EXPECT_EQ(storedValue("MatchTags").toString().toLower(), "false");
}

// Each item of the Edit menu is reached by a letter of its own.
TEST_F(TagAids, EditItemsHaveMnemonicsOfTheirOwn) {
    start();
    QMap<QChar, QString> taken;
    for (QAction* item : main->findChild<QMenu*>(QString(MenuItem::Edit))->actions()) {
        const QString text = item->text();
        const qsizetype amp = text.indexOf(QRegularExpression("&[^&]"));
        if (item->isSeparator() || amp < 0) {
            continue;
        }
        const QChar letter = text[amp + 1].toLower();
        EXPECT_FALSE(taken.contains(letter))
            << text.toStdString() << " and " << taken.value(letter).toStdString();
        taken.insert(letter, text);
    }
    EXPECT_GE(taken.size(), 12);
}

} // namespace

namespace {

// With the colours off the line states still follow the edits: a comment opened above the
// caret keeps the tags typed below it from closing.
TEST_F(TagAids, LineStatesFollowEditsWithColouringOff) {
    // More lines than the aids read around the caret, so that the state of the first line they
    // read comes from the kept states.
    const QString lines(300, u'\n');
    page("|");
    rtb().setText(lines);
    rtb().setSelStart(static_cast<int>(lines.size()));
    trigger(MenuItem::SyntaxColouring);
    type("<i>");
    ASSERT_EQ(rtb().text(), lines + "<i></i>");
    rtb().setSelStart(0);
    type("<!--");
    rtb().setSelStart(static_cast<int>(rtb().text().size()));
    type("<b>");
    EXPECT_EQ(rtb().text(), "<!--" + lines + "<i></i><b>");
}

} // namespace
