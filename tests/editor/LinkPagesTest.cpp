/*
 * Runs one editor command per table row on a small page and compares the resulting text with a
 * kept page. Each row gives the page, the caret, the command and the answers to the questions the
 * command may ask. The fixture starts the editor in html5 markup, and the test puts the answers
 * into the scripted `ui` before it runs the command, because the questions come up while the
 * command works. Afterwards it checks the page and then the record of what was asked.
 */
#include "AutoCopyFixture.h"
#include "generators/GeneratorsController.h"
#include "support/KeptPages.h"
#include "tags/TagsController.h"

#include <QImage>

// The colour, link, picture and sound commands in today's markup, each with its main choices,
// into a page kept under fixtures/html5 for the checker of current HTML.

namespace {

// What the chooser is given.
enum class LinkPageFile {
    // The test puts no answer into the chooser for this value, so it suits commands that need no
    // file.
    None,
    // A shortcut holding the address in `file`.
    Shortcut,
    // A file of that name in a folder away from the page, holding a few plain bytes.
    Plain,
    // A picture of 12 by 8 pixels of that name.
    Picture,
};

// How the alternative text question is answered: not asked at all, the offered text taken,
// or `alt` typed.
enum class LinkPageAlt { NotAsked, Offered, Typed };

// One command with its page and its answers. A field that a row does not use is left empty, and
// `chosen`, `alt` and `colour` decide which answers are set up.
struct LinkPageRow {
    const char* name;
    // The page's body with the caret at "|" and the `selected` characters after it selected;
    // a whole page when it starts with a doctype.
    const char* body;
    // Counted forward from the caret: "See |here." with 4 selects "here" and leaves the full stop
    // out. With 0 there is just a caret.
    int selected;
    // A command word, or "right-click" for a click of the right button at the caret.
    const char* command;
    LinkPageFile chosen;
    // For Shortcut this is the address written inside the file; for Plain and Picture it is the
    // file's own name, which may hold spaces, quotes, & or #.
    const char* file;
    LinkPageAlt alt;
    // The text the question must suggest, compared only when the question is expected. In these
    // rows it is the file name in small letters without its extension: "Logo.png" gives "logo".
    const char* offered;
    // Read for Typed alone. An empty string is a real answer there: "image-decorative" is offered
    // "line" and replies with nothing.
    const char* typed;
    // Without a value the colour picker gets no scripted answer.
    std::optional<QColor> colour;
};

class LinkPages : public AutoCopyFixture, public testing::WithParamInterface<LinkPageRow> {
protected:
    // A saved page in its own folder that copies every component into it, in today's markup.
    Main& startPage() {
        // The markup is chosen before start(), and autocopy is set after openPage() because it
        // belongs to the document that is then open.
        classicMarkup = false;
        stored("markup", "html5");
        Main& m = start();
        openPage();
        doc().autocopy = 1;
        return m;
    }
    // Creates the file a row describes and returns the path to hand to the chooser. It writes to
    // disk, so call it once the page's folder exists, after startPage().
    QString chosenFile(const LinkPageRow& row) {
        switch (row.chosen) {
        case LinkPageFile::Shortcut:
            // The first literal is wrapped in a QByteArray because two plain character pointers
            // cannot be added. The shortcut is named link.url in every row, whatever address it
            // holds.
            return file("link.url", QByteArray("[InternetShortcut]\r\nURL=") + row.file + "\r\n");
        case LinkPageFile::Plain:
            return component(QString::fromUtf8(row.file), "bytes");
        case LinkPageFile::Picture: {
            // The component is made empty just to obtain its path; the picture saved below then
            // fills that same file.
            const QString path = component(QString::fromUtf8(row.file), {});
            QImage picture(12, 8, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            // EXPECT is used because ASSERT returns without a value, which does not compile in a
            // function that returns a QString. The format is given as PNG, so it does not depend
            // on the file name.
            EXPECT_TRUE(picture.save(path, "PNG"));
            return path;
        }
        case LinkPageFile::None:
            break;
        }
        return {};
    }
};

TEST_P(LinkPages, WriteACheckedPage) {
    const LinkPageRow& row = GetParam();
    Main& m = startPage();
    const QString body = QString::fromUtf8(row.body);
    // A whole page is used as it stands so that a row can put the caret in its head; a fragment is
    // wrapped into a page first. The doctype test is case-sensitive, so a row must write it in
    // capitals.
    textWithCaret(body.startsWith("<!DOCTYPE") ? body : KeptPages::wrap("Links", body));
    // This must follow the placing of the caret, since the selection is measured from there.
    rtb().setSelLength(row.selected);
    if (row.chosen != LinkPageFile::None) {
        ui.chooseFile(chosenFile(row));
    }
    if (row.colour) {
        ui.pickColor(row.colour);
    }
    if (row.alt == LinkPageAlt::Offered) {
        ui.acceptText();
    } else if (row.alt == LinkPageAlt::Typed) {
        ui.typeText(QString::fromUtf8(row.typed));
    }
    // Turning the command into a QString compares the letters; comparing the two pointers would
    // compare addresses.
    if (QString(row.command) == "right-click") {
        // The click goes to a fixed point near the top left corner of the view, not to one worked
        // out from the caret.
        QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    } else {
        m.tags().process_comm(row.command);
    }
    // The comparison gives an empty text when the pages agree. The kept page takes its name from
    // the row, so "shortcut" is compared with "link-shortcut", and renaming a row means renaming
    // its page.
    EXPECT_EQ(KeptPages::compare(QStringLiteral("link-") + row.name, rtb().text()), "");
    EXPECT_EQ(ui.unexpected, 0);
    const auto text = std::find_if(ui.asked.begin(), ui.asked.end(), [](const auto& q) {
        return q.kind == ScriptedUi::Question::Kind::Text;
    });
    // This checks both directions: a question that should not come up fails, and so does one that
    // is missing. It is an ASSERT so that a mismatch stops here, before the question's details are
    // read.
    ASSERT_EQ(text != ui.asked.end(), row.alt != LinkPageAlt::NotAsked);
    if (text != ui.asked.end()) {
        EXPECT_EQ(text->title, "Alternative Text");
        EXPECT_EQ(text->items.value(0), QString::fromUtf8(row.offered));
    }
}

using File = LinkPageFile;
using Alt = LinkPageAlt;

// The caret stands inside the background colour of the body rule, after "#ff". The doctype at the
// start keeps the test from wrapping this page in another one.
const char* const kStyledPage = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                                "<meta charset=\"UTF-8\">\n<title>Colours</title>\n<style>\n"
                                "body { color: #000000; background-color: #ff|ffff }\n"
                                "a:link { color: #0000FF }\n</style>\n</head>\n<body>\n"
                                "<p>Text</p>\n</body>\n</html>\n";

// The "!New" rows insert at the caret or around a selection, while the edit rows place the caret
// inside an existing value. Only new pictures expect the alternative text question; replacing one,
// as in "edit-image", expects none. "broken.gif" holds plain bytes, so it covers a picture whose
// size cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Commands, LinkPages,
    testing::Values(
        LinkPageRow{"shortcut",
                    "<p>See |here.</p>",
                    4,
                    "!NewLink",
                    File::Shortcut,
                    "http://www.example.com/a b?x=1&y=2",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"plain-file",
                    "<p>|Next page</p>",
                    9,
                    "!NewLink",
                    File::Plain,
                    "Next Page.htm",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"image-sized",
                    "<p>|</p>",
                    0,
                    "!NewImage",
                    File::Picture,
                    "Logo.png",
                    Alt::Offered,
                    "logo",
                    "",
                    {}},
        LinkPageRow{"image-unsized",
                    "<p>|</p>",
                    0,
                    "!NewImage",
                    File::Plain,
                    "broken.gif",
                    Alt::Typed,
                    "broken",
                    "A picture that will not open",
                    {}},
        LinkPageRow{"image-odd-name",
                    "<p>|</p>",
                    0,
                    "!NewImage",
                    File::Picture,
                    "Tom & \"Jerry\" #1.png",
                    Alt::Offered,
                    "tom & \"jerry\" #1",
                    "",
                    {}},
        LinkPageRow{"image-decorative",
                    "<p>|Rule</p>",
                    0,
                    "!NewImage",
                    File::Picture,
                    "line.png",
                    Alt::Typed,
                    "line",
                    "",
                    {}},
        LinkPageRow{"link-odd-name",
                    "<p>|Notes</p>",
                    5,
                    "!NewLink",
                    File::Plain,
                    "Notes & \"Sums\" 100%.txt",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"sound",
                    "<p>|</p>",
                    0,
                    "!NewSound",
                    File::Plain,
                    "Tune One.ogg",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"colour-new", "<p>|Hello</p>", 5, "!NewColor", File::None, "", Alt::NotAsked,
                    "", "", QColor(Qt::red)},
        LinkPageRow{"colour-style-block", kStyledPage, 0, "right-click", File::None, "",
                    Alt::NotAsked, "", "", QColor(0xFF, 0xF0, 0xE0)},
        LinkPageRow{"colour-style-attribute", "<p style=\"color: #f8|0\">Warm</p>", 0,
                    "right-click", File::None, "", Alt::NotAsked, "", "", QColor(0x80, 0, 0)},
        LinkPageRow{"colour-into-a-tag", "<p|>Cold</p>", 0, "!SelColor", File::None, "",
                    Alt::NotAsked, "", "", QColor(0, 0, 0x80)},
        LinkPageRow{"colour-into-a-style", "<p style=\"|\">Mild</p>", 0, "!SelColor", File::None,
                    "", Alt::NotAsked, "", "", QColor(0, 0x80, 0)},
        LinkPageRow{"edit-link",
                    "<p><a href=\"https://old.exa|mple/\">Old</a></p>",
                    0,
                    "right-click",
                    File::Shortcut,
                    "https://new.example/",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"edit-image",
                    "<p><img src=\"ol|d.png\" alt=\"Old\"></p>",
                    0,
                    "right-click",
                    File::Picture,
                    "New One.png",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"edit-image-resized",
                    "<p><img width=\"640\" height=\"480\" src=\"ol|d.png\" alt=\"Old\"></p>",
                    0,
                    "!EditImage",
                    File::Picture,
                    "new.png",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"edit-image-by-its-tag",
                    "<p><img src=\"PHO|TO\" alt=\"Old\"></p>",
                    0,
                    "right-click",
                    File::Picture,
                    "photo.png",
                    Alt::NotAsked,
                    "",
                    "",
                    {}},
        LinkPageRow{"edit-sound",
                    "<p><audio src=\"old.m|p3\" controls></audio></p>",
                    0,
                    "right-click",
                    File::Plain,
                    "new.wav",
                    Alt::NotAsked,
                    "",
                    "",
                    {}}),
    [](const testing::TestParamInfo<LinkPageRow>& row) {
        // GoogleTest accepts only letters, digits and underscores here, so "edit-link" becomes
        // "edit_link". The kept page still uses the hyphenated name. Two rows that differ only in
        // "-" and "_" would clash.
        std::string name = row.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
