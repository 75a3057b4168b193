/*
 * Opens the choosers for pictures and sounds by three routes (a command word, a right click in the
 * text, a button of the page dialog) and checks the filter they ask with. The scripted user
 * interface answers in place of a real dialog and records the question, from which the test reads
 * title and filter. The filter then passes through the program's own translation for the file
 * dialog, and sample names are matched against the resulting patterns. The answer has to be
 * scripted before the chooser opens.
 */
#include "AutoCopyFixture.h"
#include "generators/Create_Dialog.h"
#include "generators/GeneratorsController.h"
#include "services/dialogs/QtUi.h"
#include "tags/TagsController.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {

using Question = ScriptedUi::Question;

// The choosers of a page's pictures and sounds, and the file names their filters must show.
enum class Way { Command, RightClick, PageDialog };
struct ChooserCase {
    const char* name;
    Way way;
    const char* what; // the command word, or the text with the caret at its "|"
    const char* title;
    const char* description;
    QStringList shown;
    // Names that no pattern may match. The picture rows list a sound here and the sound rows a
    // picture, so swapped filters fail.
    QStringList hidden;
};

// Matching below is case-sensitive, so "A.GIF" and "b.jpg" both pass only if the patterns
// themselves cover upper and lower case.
const QStringList kPictures = {"A.GIF",  "b.jpg", "C.JPEG", "Hero_Banner.PNG", "d.bmp",
                               "e.WEBP", "f.svg", "g.AVIF", "favicon.ico"};
const QStringList kSounds = {"a.MID", "b.wav", "c.MP3", "d.ogg", "e.M4A", "f.opus"};

class ComponentChooser : public AutoCopyFixture, public testing::WithParamInterface<ChooserCase> {
protected:
    // A text edit gets its mouse events through its viewport, so the click goes there and not to
    // the edit itself.
    void rightClick() { QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5)); }
};

TEST_P(ComponentChooser, ItsFilterShowsTodaysFormatsUnderItsOldName) {
    Main& m = startWithPlainChoices();
    const ChooserCase& c = GetParam();
    ui.chooseFile("");
    switch (c.way) {
    case Way::Command:
        m.tags().process_comm(c.what);
        break;
    case Way::RightClick:
        // The caret is set before the click: "ol|d.gif" puts it between "ol" and "d", inside the
        // tag whose file is to change.
        textWithCaret(c.what);
        rightClick();
        break;
    case Way::PageDialog:
        // The command comes first, as the button belongs to the page dialog. It is looked up by
        // object name, so renaming it in the form breaks this row.
        m.tags().process_comm("!NewDoc");
        m.generators().create_dialog()->findChild<QPushButton*>("browse_for_graphic")->click();
        break;
    }
    // last() needs a non-empty list, so a chooser that asked nothing has to end the test here.
    ASSERT_FALSE(ui.asked.isEmpty());
    const ScriptedUi::Question& asked = ui.asked.last();
    ASSERT_EQ(asked.kind, Question::Kind::OpenFile);
    EXPECT_EQ(asked.request.title, c.title);
    // The filter has the form description|patterns|All Files|*.*, and the count is asserted before
    // the parts are indexed.
    const QStringList pairs = asked.request.filter.split('|');
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[0], c.description);
    EXPECT_EQ(pairs.mid(2), (QStringList{"All Files", "*.*"}));
    // As the file dialog matches them, whatever the letter case of the names.
    const QString shownFilter = QtUi::dialogFilters(asked.request.filter)[0];
    // "Graphic Files (*.gif *.jpg)" would give "*.gif" and "*.jpg": the text after the last
    // opening bracket, less the closing one, split at spaces.
    const QStringList patterns =
        shownFilter.mid(shownFilter.lastIndexOf('(') + 1).chopped(1).split(' ');
    // One matching pattern is enough. fromWildcard anchors the pattern, so "*.gif" has to cover
    // the whole name and would not match "a.gif.txt".
    const auto matches = [&](const QString& name) {
        return std::any_of(patterns.cbegin(), patterns.cend(), [&](const QString& p) {
            return QRegularExpression::fromWildcard(p, Qt::CaseSensitive).match(name).hasMatch();
        });
    };
    for (const QString& name : c.shown) {
        EXPECT_TRUE(matches(name)) << name.toStdString();
    }
    for (const QString& name : c.hidden) {
        EXPECT_FALSE(matches(name)) << name.toStdString();
    }
}

// The Background row leaves its text empty because the page dialog route sends its own command and
// does not read it.
INSTANTIATE_TEST_SUITE_P(Choosers, ComponentChooser,
                         testing::Values(ChooserCase{"NewImage",
                                                     Way::Command,
                                                     "!NewImage",
                                                     "Select New Graphic Image",
                                                     "Graphic Files",
                                                     kPictures,
                                                     {"notes.txt", "c.mp3"}},
                                         ChooserCase{"EditImage",
                                                     Way::Command,
                                                     "!EditImage",
                                                     "Change Graphic Image",
                                                     "Graphic Files",
                                                     kPictures,
                                                     {"notes.txt", "c.mp3"}},
                                         ChooserCase{"ImageAtTheCursor",
                                                     Way::RightClick,
                                                     "<IMG src=\"ol|d.gif\">",
                                                     "Change Graphic Image",
                                                     "Graphic Files",
                                                     kPictures,
                                                     {"a.wav"}},
                                         ChooserCase{"Background",
                                                     Way::PageDialog,
                                                     "",
                                                     "Select Background Graphic",
                                                     "Graphic Files",
                                                     kPictures,
                                                     {"notes.txt", "c.mp3"}},
                                         ChooserCase{"NewSound",
                                                     Way::Command,
                                                     "!NewSound",
                                                     "Select New Sound File",
                                                     "Sound Files",
                                                     kSounds,
                                                     {"notes.txt", "a.png"}},
                                         ChooserCase{"SoundAtTheCursor",
                                                     Way::RightClick,
                                                     "<bgsound src=\"ol|d.wav\">",
                                                     "Change Sound File",
                                                     "Sound Files",
                                                     kSounds,
                                                     {"a.png"}}),
                         [](const testing::TestParamInfo<ChooserCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
