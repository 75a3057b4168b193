/*
 * Drives the link, picture, sound and edit commands, and the right click on a value, through a
 * running main window whose user is a scripted Ui. Answers are queued before the command or click,
 * because its dialogs run to their end inside that call; afterwards a test reads the text, the
 * selection and the questions kept in ui.asked. textWithCaret takes out the "|" of its text and
 * leaves the caret there. Two parameterized suites run the same steps over tables of texts. The
 * test of the picture list uses Qt's own file dialog instead of the script, so a timer has to play
 * the user.
 */
#include "AutoCopyFixture.h"
#include "documents/UndoController.h"
#include "generators/GeneratorsController.h"
#include "services/dialogs/QtUi.h"
#include "tags/TagsController.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <sys/stat.h>

namespace {

using Question = ScriptedUi::Question;

class LinkCommands : public AutoCopyFixture {
protected:
    // Gives back the path of the file it writes, ready for ui.chooseFile. The address goes in byte
    // for byte, so what the command writes can be compared with what the test passed.
    QString shortcut(const QString& name, const QByteArray& address) {
        return file(name, "[InternetShortcut]\r\nURL=" + address + "\r\n");
    }
    // The point is fixed near the top left corner, while the tests put the caret elsewhere in the
    // text. The edit that follows has to go by the caret, not by the mouse.
    void rightClick() { QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5)); }
};

TEST_F(LinkCommands, NewLinkWrapsTheSelectionInTheShortcutsAddress) {
    Main& m = startWithPlainChoices();
    const QString url = shortcut("home.url", "http://www.example.com/");
    textWithCaret("see |here");
    // The selection runs on from the caret, so 4 characters from the mark take in "here". The
    // command must wrap just these and leave them selected inside the new tag.
    rtb().setSelLength(4);
    ui.chooseFile(url);
    m.tags().process_comm("!NewLink");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Select New URL File");
    EXPECT_EQ(ui.asked[0].request.filter, "URL Files|*.url;*.desktop|All Files|*.*");
    EXPECT_EQ(rtb().text(), "see <A href =\"http://www.example.com/\" alt=\"\">here</A>");
    EXPECT_EQ(rtb().selText(), "here");
    EXPECT_EQ(m.generators().deflnkdir, dir.path());
}

// The address comes from the URL line even when other keys stand before it. With nothing selected,
// the start and end tags are written with nothing between them.
TEST_F(LinkCommands, ADesktopLinkEntryGivesItsAddress) {
    Main& m = startWithPlainChoices();
    ui.chooseFile(
        file("home.desktop", "[Desktop Entry]\nName=Home\nType=Link\nURL=https://a.b/\n"));
    m.tags().process_comm("!NewLink");
    EXPECT_EQ(rtb().text(), "<A href =\"https://a.b/\" alt=\"\"></A>");
}

TEST_F(LinkCommands, APlainFileLinkIsCopiedInModeAlwaysAndNamedInFullInModeNever) {
    Main& m = start();
    openPage();
    const QString other = file("Other.htm", "<p>");
    answerAutoCopy("choice(0)");
    ui.chooseFile(other);
    m.tags().process_comm("!NewLink");
    // The copy lies in the page's own folder, so a bare name is enough. It is written in small
    // letters, and the copy on the disk must be named the same: "Other.htm" becomes "other.htm" in
    // both places.
    EXPECT_EQ(rtb().text(), "<A href =\"other.htm\" alt=\"\"></A>");
    EXPECT_EQ(contents(dir.path() + "/site/other.htm"), "<p>");

    // Set straight on the document, this value makes the same choice leave the file where it is,
    // so the reference is the full path with its capitals kept.
    doc().autocopy = 4;
    rtb().setText("");
    ui.chooseFile(other);
    m.tags().process_comm("!NewLink");
    EXPECT_EQ(rtb().text(), "<A href =\"" + other + "\" alt=\"\"></A>");
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(LinkCommands, CancelInTheNoticeAbandonsAPlainFileLinkButNotAShortcut) {
    Main& m = start();
    ui.chooseFile(file("page.htm", "<p>"));
    ui.answer(Ui::Answer::Cancel);
    m.tags().process_comm("!NewLink");
    EXPECT_EQ(rtb().text(), "");
    ui.chooseFile(shortcut("s.url", "http://s/"));
    m.tags().process_comm("!NewLink");
    EXPECT_EQ(rtb().text(), "<A href =\"http://s/\" alt=\"\"></A>");
    // The first command asks twice, for the file and then in the notice; the second asks only for
    // the file. A shortcut gives an address and no file to copy, so the notice has no place there.
    EXPECT_EQ(ui.asked.size(), 3);
}

// Opening a named pipe for reading waits until someone writes to it, and here nobody does. A
// command that tried to copy the pipe or look into it for an address would hang the test.
TEST_F(LinkCommands, APipeOrAFolderChosenAsALinkIsNamedWithoutBeingRead) {
    Main& m = start();
    const QString site = openPage();
    const QString fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    answerAutoCopy("choice(0)");
    ui.chooseFile(fifo);
    ui.answer(Ui::Answer::Ok);
    m.tags().process_comm("!NewLink");
    // The failed copy is reported but does not end the command: once the message is answered, the
    // link is written with the pipe's full path instead of a bare name.
    EXPECT_EQ(ui.asked.last().text,
              "Unable to copy " + fifo + " to " + site + "/pipe:\nIt is a named pipe, not a file.");
    EXPECT_EQ(rtb().text(), "<A href =\"" + fifo + "\" alt=\"\"></A>");
    EXPECT_FALSE(QFile::exists(site + "/pipe"));

    doc().autocopy = 4;
    rtb().setText("");
    // The folder's name ends like a shortcut's, so the ending alone must not make the command read
    // it for an address.
    const QString folder = dir.path() + "/folder.url";
    QDir().mkpath(folder);
    ui.chooseFile(folder);
    m.tags().process_comm("!NewLink");
    EXPECT_EQ(rtb().text(), "<A href =\"" + folder + "\" alt=\"\"></A>");
    EXPECT_EQ(ui.unexpected, 0);
}

// Each tag goes in before the selected word and the word stays selected. That is why the second
// command puts its tag between the first tag and the word, not in front of both.
TEST_F(LinkCommands, NewImageAndNewSoundGoInFrontOfTheSelection) {
    Main& m = startWithPlainChoices();
    QDir().mkpath(dir.path() + "/snd");
    const QString pic = component("Logo.GIF", "G");
    const QString tune = file("snd/a.wav", "W");
    textWithCaret("|word");
    rtb().setSelLength(4);
    ui.chooseFile(pic);
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(rtb().text(), "<IMG src=\"" + pic + "\" alt=\"\">word");
    EXPECT_EQ(rtb().selText(), "word");
    ui.chooseFile(tune);
    m.tags().process_comm("!NewSound");
    EXPECT_EQ(ui.asked.last().title, "Select New Sound File");
    EXPECT_EQ(ui.asked.last().request.filter,
              "Sound Files|*.mid;*.wav;*.mp3;*.ogg;*.m4a;*.opus|All Files|*.*");
    EXPECT_EQ(rtb().text(), "<IMG src=\"" + pic + "\" alt=\"\"><bgsound src=\"" + tune +
                                "\" alt=\"\" loop=infinite>word");
    // Pictures and sounds each keep a folder of their own, so choosing a sound must not move the
    // folder the next picture is looked for in.
    EXPECT_EQ(m.generators().defgrfdir, dir.path() + "/pics");
    EXPECT_EQ(m.generators().defsnddir, dir.path() + "/snd");
}

TEST_F(LinkCommands, NamesWithBarsAndGraveAccentsAreWrittenAsTheyAre) {
    Main& m = startWithPlainChoices();
    // Characters that mean something in a tag template are plain characters of a file name.
    const QString odd = component("a|b`c.gif", "G");
    textWithCaret("|word");
    rtb().setSelLength(4);
    ui.chooseFile(odd);
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(rtb().text(), "<IMG src=\"" + odd + "\" alt=\"\">word");
    EXPECT_EQ(rtb().selText(), "word");
    rtb().setText("");
    ui.chooseFile(odd);
    m.tags().process_comm("!NewLink");
    EXPECT_EQ(rtb().text(), "<A href =\"" + odd + "\" alt=\"\"></A>");
    EXPECT_EQ(ui.unexpected, 0);
}

// Inside quotes the whole value goes, whichever letter the caret is at: "ol|d.gif" loses all of
// old.gif, and the new path is left selected. One undo must bring the old value back complete.
TEST_F(LinkCommands, EditImageReplacesTheQuotedValueOrInsertsAtTheCaret) {
    Main& m = startWithPlainChoices();
    const QString pic = component("new.gif", "N");
    textWithCaret("<IMG src=\"ol|d.gif\">");
    ui.chooseFile(pic);
    m.tags().process_comm("!EditImage");
    EXPECT_EQ(ui.asked.last().title, "Change Graphic Image");
    EXPECT_EQ(rtb().text(), "<IMG src=\"" + pic + "\">");
    EXPECT_EQ(rtb().selText(), pic);
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "<IMG src=\"old.gif\">");

    textWithCaret("<P>|");
    ui.chooseFile(pic);
    m.tags().process_comm("!EditImage");
    EXPECT_EQ(rtb().text(), "<P>" + pic);
    EXPECT_EQ(rtb().selText(), pic);
}

// Two quotes with the caret between them count as a value of no length for the command, so the
// address lands inside them. A right click at the same spot gives the menu instead.
TEST_F(LinkCommands, EditLinkFillsEmptyQuotes) {
    Main& m = startWithPlainChoices();
    textWithCaret("<A href=\"|\">x</A>");
    ui.chooseFile(shortcut("s.url", "http://s/"));
    m.tags().process_comm("!EditLink");
    EXPECT_EQ(ui.asked.last().title, "Change URL File");
    EXPECT_EQ(rtb().text(), "<A href=\"http://s/\">x</A>");
    EXPECT_EQ(rtb().selText(), "http://s/");
}

struct OutsideCase {
    // Becomes the last part of the test's name, so it must be unique in its table and free of
    // blanks and punctuation.
    const char* name;
    const char* command;
    // The caret stands at the "|"; no double quote opens a value before it.
    const char* text;
};

// LinkCommands already brings in testing::Test, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second testing::Test.
class EditOutsideAValue : public LinkCommands, public testing::WithParamInterface<OutsideCase> {};

TEST_P(EditOutsideAValue, PutsTheReferenceInAtTheCaret) {
    const OutsideCase& c = GetParam();
    Main& m = startWithPlainChoices();
    const bool link = QString(c.command) == "!EditLink";
    const QString chosen = link ? shortcut("s.url", "http://s/") : component("new.gif", "N");
    // A link writes the address read out of the shortcut, whereas a picture writes the path of the
    // chosen file itself.
    const QString reference = link ? "http://s/" : chosen;
    textWithCaret(c.text);
    ui.chooseFile(chosen);
    m.tags().process_comm(c.command);
    const QString marked = QString::fromUtf8(c.text);
    // The expected text is the row's own with the reference in place of the mark: "Some plain
    // wo|rds here" gives "Some plain wo", the reference, then "rds here".
    EXPECT_EQ(rtb().text(), marked.section('|', 0, 0) + reference + marked.section('|', 1));
    EXPECT_EQ(rtb().selText(), reference);
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), QString(marked).remove('|'));
}

// A quote after the caret is not enough to make a value, as the third row shows. In the last row
// the caret is at position 0, so the search for an opening quote has nothing before it to look at.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditOutsideAValue,
    testing::Values(OutsideCase{"ImageInPlainText", "!EditImage", "Some plain wo|rds here"},
                    OutsideCase{"LinkInPlainText", "!EditLink", "Some plain wo|rds here"},
                    OutsideCase{"ImageBeforeAClosingQuoteOnly", "!EditImage", "wo|rds\" here"},
                    OutsideCase{"LinkAtTheStart", "!EditLink", "|words"}),
    [](const testing::TestParamInfo<OutsideCase>& row) { return std::string(row.param.name); });

struct ClickCase {
    const char* name;
    const char* text;
    const char* chooserTitle;
    // Either the contents of a shortcut, known by its leading "[", or the path to be chosen.
    const char* chosen;
    const char* result;
};

class RightClickEdits : public LinkCommands, public testing::WithParamInterface<ClickCase> {};

TEST_P(RightClickEdits, OpenTheChooserOfTheValuesKind) {
    const ClickCase& c = GetParam();
    Main& m = startWithPlainChoices();
    textWithCaret(c.text);
    // Only a shortcut has to exist on the disk, because its address is read from it. The other
    // rows hand over a path for which no file is made, and that path is what gets written.
    const QString chosen = c.chosen[0] == '[' ? file("link.url", c.chosen) : c.chosen;
    ui.chooseFile(chosen);
    rightClick();
    // One question in all: the chooser opens at once, with no menu before it. The assertion also
    // guards the uses of asked[0] below.
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, Question::Kind::OpenFile);
    EXPECT_EQ(ui.asked[0].title, c.chooserTitle);
    EXPECT_EQ(rtb().text(), QString::fromUtf8(c.result));
    EXPECT_FALSE(rtb().selText().isEmpty());
    (void)m;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RightClickEdits,
    testing::Values(ClickCase{"FtpLink", "<A href=\"ftp://old|/\">", "Change URL File",
                              "[InternetShortcut]\nURL=http://new/\n", "<A href=\"http://new/\">"},
                    ClickCase{"WebAddressOfAPicture", "<A href=\"http://a/b|.gif\">",
                              "Change URL File", "[InternetShortcut]\nURL=http://new/\n",
                              "<A href=\"http://new/\">"},
                    ClickCase{"Picture", "<IMG src=\"pi|c.gif\">", "Change Graphic Image",
                              "C:/pics/n.gif", "<IMG src=\"/pics/n.gif\">"},
                    ClickCase{"PictureByAMarkerInside", "<IMG src=\"a.p|sd\">",
                              "Change Graphic Image", "/p/n.gif", "<IMG src=\"/p/n.gif\">"},
                    ClickCase{"SoundKeepsTheDrive", "<bgsound src=\"x.au|x\">", "Change Sound File",
                              "C:/snd/a.wav", "<bgsound src=\"C:/snd/a.wav\">"},
                    ClickCase{"Page", "<A href=\"page.ht|ml\">", "Change HTML File link",
                              "/w/other.htm", "<A href=\"/w/other.htm\">"}),
    [](const testing::TestParamInfo<ClickCase>& row) { return std::string(row.param.name); });

TEST_F(LinkCommands, ChoicesAtTheCaretRememberTheirFolders) {
    Main& m = startWithPlainChoices();
    textWithCaret("<bgsound src=\"a.w|av\">");
    ui.chooseFile("/music/b.wav");
    rightClick();
    // No sound has been chosen yet, so the chooser starts at the root. Choosing one then sets the
    // sound folder alone; pages have another.
    EXPECT_EQ(ui.asked[0].request.initialDir, "/");
    EXPECT_EQ(m.generators().defsnddir, "/music");
    textWithCaret("<A href=\"a.ht|m\">");
    ui.chooseFile("/site/b.htm");
    rightClick();
    EXPECT_EQ(m.generators().defhtmdir, "/site");
    // The same kind of value a second time: the chooser must now start in "/site", the folder of
    // the page chosen just before.
    textWithCaret("<A href=\"a.ht|m\">");
    ui.chooseFile("/site/c.htm");
    rightClick();
    EXPECT_EQ(ui.asked.last().request.initialDir, "/site");
}

TEST_F(LinkCommands, AColourValueAtTheCaretOpensTheColourPickerFirst) {
    startWithPlainChoices();
    // A colour inside quotes that also name a link: the colour wins.
    textWithCaret("<Font Color=\"#00F|F00\" href=\"http://a/\">");
    // The picked colour is written as "#" and six digits with capital letters, so pure blue gives
    // "#0000FF".
    ui.pickColor(QColor(0, 0, 255));
    rightClick();
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, Question::Kind::Color);
    EXPECT_EQ(rtb().text(), "<Font Color=\"#0000FF\" href=\"http://a/\">");
    // Cancelled, the colour text stays selected and unchanged.
    textWithCaret("<Body BGColor=#A|BCDEF>");
    ui.pickColor(std::nullopt);
    rightClick();
    EXPECT_EQ(ui.asked.last().kind, Question::Kind::Color);
    EXPECT_EQ(rtb().text(), "<Body BGColor=#ABCDEF>");
    EXPECT_EQ(rtb().selText(), "#ABCDEF");
}

// The ending in capitals does not open the picture chooser here, so the click falls through to the
// menu. The value is selected first, and Bold therefore wraps PIC.GIF inside the quotes instead of
// inserting an empty pair of tags.
TEST_F(LinkCommands, AValueThatNamesNothingGetsTheMenuWithTheValueSelected) {
    startWithPlainChoices();
    textWithCaret("<IMG src=\"PI|C.GIF\">");
    ui.pickMenuItem("Bold");
    rightClick();
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, Question::Kind::Menu);
    EXPECT_EQ(rtb().text(), "<IMG src=\"<B>PIC.GIF</B>\">");
}

TEST_F(LinkCommands, ASelectionOrACaretOutsideAnyValueGetsTheMenu) {
    startWithPlainChoices();
    textWithCaret("<IMG src=\"|pic.gif\">");
    rtb().setSelLength(7);
    ui.pickMenuItem("");
    rightClick();
    // The caret has a quote on both sides, but they belong to two different tags. Taking the
    // nearest quotes for a value would select everything from the end of the first tag to the src
    // of the second.
    textWithCaret("<A href=\"x.gif\">te|xt</A><IMG src=\"y.gif\">");
    ui.pickMenuItem("");
    rightClick();
    textWithCaret("<A href=\"|\">");
    ui.pickMenuItem("");
    rightClick();
    ASSERT_EQ(ui.asked.size(), 3);
    for (const Question& q : ui.asked) {
        EXPECT_EQ(q.kind, Question::Kind::Menu);
    }
}

// A name or address in running text must not be taken for a value, even where a closing quote
// follows, as in the last text. Nothing may be selected either, unlike a quoted value that names
// nothing.
TEST_F(LinkCommands, PlainTextThatNamesAFileGetsTheMenu) {
    startWithPlainChoices();
    const char* texts[] = {"see pic.g|if here", "play tune.w|av", "go to http://a|/ now",
                           "a page.ht|m", "pic.g|if\" alt=\"\""};
    for (const char* text : texts) {
        textWithCaret(text);
        ui.pickMenuItem("");
        rightClick();
        EXPECT_EQ(rtb().text(), QString(text).remove('|')) << text;
        EXPECT_EQ(rtb().selLength(), 0) << text;
    }
    ASSERT_EQ(ui.asked.size(), 5);
    for (const Question& q : ui.asked) {
        EXPECT_EQ(q.kind, Question::Kind::Menu);
    }
}

// The value is selected before the chooser opens and stays so when it is cancelled. No undo step
// may be left behind, or the user's next undo would appear to do nothing.
TEST_F(LinkCommands, CancellingTheChooserLeavesTheValueSelected) {
    Main& m = startWithPlainChoices();
    textWithCaret("<IMG src=\"ol|d.gif\">");
    ui.chooseFile("");
    rightClick();
    EXPECT_EQ(rtb().text(), "<IMG src=\"old.gif\">");
    EXPECT_EQ(rtb().selText(), "old.gif");
    EXPECT_EQ(m.undo_controller().history.undo_count(), 0);
}

TEST_F(LinkCommands, TheRealFileDialogListsPicturesWhateverTheCaseOfTheirNames) {
    QtUi real;
    keepClassicMarkup();
    store = std::make_unique<SettingsStore>();
    main = std::make_unique<Main>(real, *store);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    main->on_activate();
    // No script answers questions here, so the notice is marked as already given; otherwise it
    // would come up and wait for a user.
    doc().notified_about_autocopy = true;
    const QString logo = component("LOGO.GIF", "G");
    component("photo.Jpg", "J");
    component("Banner.PNG", "P");
    component("notes.txt", "T");
    main->generators().defgrfdir = dir.path() + "/pics";
    QStringList listed;
    QString shownFilter;
    int lastRows = 0;
    int steady = 0;
    // Qt's background reader of the folder now and then never delivers it when the machine is
    // busy: a dialog that has shown nothing for seconds is cancelled and the command given again.
    bool stalled = false;
    QElapsedTimer shownFor;
    // process_comm does not return while the dialog is open. The timer fires inside the dialog's
    // own event loop, which makes it the place from which the dialog can be read and closed.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = d ? d->findChild<QListView*>("listView") : nullptr;
        const int rows = view ? view->model()->rowCount(view->rootIndex()) : 0;
        // The limit counts from the start of this attempt, and only while no row has come. A list
        // that has begun to fill is never cancelled here.
        if (d && rows == 0 && shownFor.isValid() && shownFor.hasExpired(3000)) {
            stalled = true;
            QMetaObject::invokeMethod(d, "reject");
            return;
        }
        // The folder is read in the background: its list is taken once it has stopped growing.
        steady = rows > 0 && rows == lastRows ? steady + 1 : 0;
        lastRows = rows;
        // Row counts of 0, 2, 3, 3, 3, 3, 3, 3 make steady reach 5 at the last one, about 50 ms
        // after the list stopped growing. The check also protects the code below: steady rises
        // only when there are rows, and rows need both a dialog and its view.
        if (steady < 5) {
            return;
        }
        for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i) {
            listed << view->model()->index(i, 0, view->rootIndex()).data().toString();
        }
        // The combo and the name box are found by the object names that Qt's own dialog gives its
        // parts; a dialog of the platform would have no such children.
        shownFilter = d->findChild<QComboBox*>("fileTypeCombo")->currentText();
        // Typed, as the user would: the name box has the focus, so selectFile leaves it alone.
        d->findChild<QLineEdit*>("fileNameEdit")->setText("LOGO.GIF");
        QMetaObject::invokeMethod(d, "accept");
    });
    poll.start(10);
    for (int attempt = 0; attempt < 3 && listed.isEmpty(); ++attempt) {
        stalled = false;
        shownFor.start();
        main->tags().process_comm("!NewImage");
        // Only an attempt cancelled by the timer is repeated. One that ended in the usual way is
        // final even with an empty list, so that the expectations below report it.
        if (!stalled) {
            break;
        }
    }
    // Sorting makes the result independent of the order the dialog shows. The comparison is by
    // character code, which puts the capitals B and L before the small p.
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Banner.PNG", "LOGO.GIF", "photo.Jpg"}));
    EXPECT_EQ(shownFilter,
              "Graphic Files (*.gif *.jpg *.jpeg *.png *.bmp *.webp *.svg *.avif *.ico)");
    EXPECT_EQ(rtb().text(), "<IMG src=\"" + logo + "\" alt=\"\">");
}

} // namespace
