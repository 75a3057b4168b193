/*
 * Checks how references, colours and picture sizes are written into markup and how the value at a
 * position is understood. Most tests are tables of rows given straight to functions that take a
 * text and a position, with no window; a "|" in a row marks the position and is taken out before
 * the call. The suites built on AutoCopyFixture then give commands and right clicks in a running
 * main window, where the same decisions show in the edited text, the selection and the undo steps.
 * Those set the markup before they start the window.
 */
#include "AutoCopyFixture.h"
#include "documents/UndoController.h"
#include "generators/ColorValue.h"
#include "generators/ComponentMarkup.h"
#include "generators/PictureSize.h"
#include "generators/QuotedValue.h"
#include "generators/SizeAttributes.h"
#include "generators/ValueKind.h"
#include "markup/UrlText.h"
#include "tags/TagsController.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <sys/stat.h>

// How today's markup writes references and colours, and how the edits under the caret read
// both markups.

namespace {

struct UrlTextRow {
    const char* name;
    // Chooses the function under test: an address may already hold escapes and separators that
    // mean something, while in a file name the same characters are plain letters.
    bool address;
    const char* given;
    const char* written;
};

class UrlTextWrites : public testing::TestWithParam<UrlTextRow> {};

// The two functions differ over "%", "#" and "?". The file name "100% #1?.png" gets all of them
// escaped and becomes "100%25%20%231%3F.png", while an address keeps its "?", "#" and "%20" and
// has only the bare blank replaced.
TEST_P(UrlTextWrites, WhatAUrlCannotHoldAsItStands) {
    const UrlTextRow& r = GetParam();
    const QString given = QString::fromUtf8(r.given);
    EXPECT_EQ(r.address ? UrlText::address(given) : UrlText::file(given),
              QString::fromUtf8(r.written));
}

// A colon in a file name has to be escaped, or "a:b.png" would be read as an address with the
// scheme "a". The ampersand is legal in a URL and is left to the escaping of the markup. Letters
// beyond ASCII stay readable.
INSTANTIATE_TEST_SUITE_P(
    References, UrlTextWrites,
    testing::Values(
        UrlTextRow{"PlainName", false, "logo.png", "logo.png"},
        UrlTextRow{"PathKeepsItsSlashes", false, "/home/me/pics/a.gif", "/home/me/pics/a.gif"},
        UrlTextRow{"Blanks", false, "my logo.png", "my%20logo.png"},
        UrlTextRow{"PercentHashAndQuestion", false, "100% #1?.png", "100%25%20%231%3F.png"},
        UrlTextRow{"QuotesAndAngles", false, "a\"<b>\".png", "a%22%3Cb%3E%22.png"},
        UrlTextRow{"ColonIsNoScheme", false, "a:b.png", "a%3Ab.png"},
        UrlTextRow{"AmpersandStaysForTheEscape", false, "a&b.png", "a&b.png"},
        UrlTextRow{"LettersBeyondAsciiStay", false, "café.png", "café.png"},
        UrlTextRow{"ControlAsUtf8", false, "a\tb", "a%09b"},
        UrlTextRow{"AddressKeepsItsParts", true, "http://a.b/c?d=1&e=%20#f",
                   "http://a.b/c?d=1&e=%20#f"},
        UrlTextRow{"AddressBlank", true, "http://a.b/c d", "http://a.b/c%20d"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PageReferences, NameAFileFromThePagesFolder) {
    EXPECT_EQ(ComponentMarkup::reference("/site/img/my logo.png", false, "/site"),
              "img/my%20logo.png");
    // The page's folder is two levels below /site, so the reference climbs twice:
    // "../../logo.png". A file beneath the page's folder, as in the call before, needs no
    // climbing.
    EXPECT_EQ(ComponentMarkup::reference("/site/logo.png", false, "/site/pages/en"),
              "../../logo.png");
    // A copied file is named bare already; a page not yet saved has no folder to start from.
    EXPECT_EQ(ComponentMarkup::reference("logo.png", false, "/site"), "logo.png");
    EXPECT_EQ(ComponentMarkup::reference("/pics/a.png", false, {}), "/pics/a.png");
    // With the second argument true the text is an address, and the page's folder plays no part in
    // it.
    EXPECT_EQ(ComponentMarkup::reference("http://a.b/c", true, "/site"), "http://a.b/c");
}

struct ColourValueRow {
    const char* name;
    Markup markup;
    // The run of colour characters is the one around "|".
    const char* text;
    bool value;
};

class ColourValueIs : public testing::TestWithParam<ColourValueRow> {};

// is_value is given the bounds of a run, not a caret, so the test first widens the caret to the
// run around it. In "Color=#00|FF00" the caret is at 9; a goes back to 6, the "#", and e goes on
// to 13, the end, which gives seven characters.
TEST_P(ColourValueIs, TakesTheRunForAColour) {
    const ColourValueRow& r = GetParam();
    QString text = QString::fromUtf8(r.text);
    const int caret = static_cast<int>(text.indexOf('|'));
    text.remove(caret, 1);
    int a = caret;
    int e = caret;
    // Both loops check the edge of the text before they look at a character, so a run may touch
    // the start or the end. The run is text[a] up to but not including text[e].
    while (a > 0 && QStringLiteral("0123456789ABCDEFabcdef#").contains(text[a - 1])) {
        --a;
    }
    while (e < text.size() && QStringLiteral("0123456789ABCDEFabcdef#").contains(text[e])) {
        ++e;
    }
    EXPECT_EQ(ColorValue::is_value(text, a, e, r.markup), r.value);
}

// "#" with six digits is a colour in both markups. "#" with three digits counts only in today's
// markup, and only after a colon, with blanks and tabs skipped. That keeps "#add" in an href a
// fragment, though its letters are all hex digits.
INSTANTIATE_TEST_SUITE_P(
    Runs, ColourValueIs,
    testing::Values(ColourValueRow{"SevenInClassic", Markup::Classic, "Color=#00|FF00", true},
                    ColourValueRow{"SevenInToday", Markup::Html5, "color: #00|ff00", true},
                    ColourValueRow{"ShortInClassicIsNone", Markup::Classic, "color: #f|80", false},
                    ColourValueRow{"ShortAfterAColon", Markup::Html5, "color:#f|80", true},
                    ColourValueRow{"ShortAfterAColonAndBlanks", Markup::Html5, "color: \t#f|80",
                                   true},
                    ColourValueRow{"ShortFragmentIsNone", Markup::Html5, "href=\"#ad|d\"", false},
                    ColourValueRow{"ShortWithoutHashIsNone", Markup::Html5, "color: f|80a", false},
                    ColourValueRow{"FiveIsNone", Markup::Html5, "color: #f8|00", false}),
    [](const auto& row) { return std::string(row.param.name); });

struct ColourInsertRow {
    const char* name;
    Markup markup;
    const char* text;
    // What is put in at the caret, including the blanks that part it from its neighbours, not the
    // whole text afterwards.
    const char* inserted;
};

class ColourInserted : public testing::TestWithParam<ColourInsertRow> {};

// The function only works out the words to insert and leaves the text alone. It needs the text and
// the caret to tell an attribute's place from the inside of a style.
TEST_P(ColourInserted, FitsWhereTheCaretStands) {
    const ColourInsertRow& r = GetParam();
    QString text = QString::fromUtf8(r.text);
    const int caret = static_cast<int>(text.indexOf('|'));
    text.remove(caret, 1);
    EXPECT_EQ(ColorValue::inserted("#123456", text, caret, r.markup),
              QString::fromUtf8(r.inserted));
}

// Classic markup gets an attribute. Today's gets a whole style attribute inside a start tag, with
// a blank on the side that lacks one: before it in "<p|>", after it in "<p |class". In a style
// value, a style block, running text or an end tag, only the bare declaration is written.
INSTANTIATE_TEST_SUITE_P(
    Carets, ColourInserted,
    testing::Values(ColourInsertRow{"ClassicAttribute", Markup::Classic, "<p |>", "Color =#123456"},
                    ColourInsertRow{"TodayInATagAfterItsName", Markup::Html5, "<p|>",
                                    " style=\"color: #123456\""},
                    ColourInsertRow{"TodayBeforeAnAttribute", Markup::Html5, "<p |class=\"x\">",
                                    "style=\"color: #123456\" "},
                    ColourInsertRow{"TodayAfterAValue", Markup::Html5, "<p class=\"x\"|>",
                                    " style=\"color: #123456\""},
                    ColourInsertRow{"TodayInAStyleValue", Markup::Html5, "<p style=\"|\">",
                                    "color: #123456"},
                    ColourInsertRow{"TodayInAStyleBlock", Markup::Html5, "<style>p { | }</style>",
                                    "color: #123456"},
                    ColourInsertRow{"TodayInText", Markup::Html5, "<p>te|xt</p>", "color: #123456"},
                    ColourInsertRow{"TodayInAnEndTag", Markup::Html5, "</p|>", "color: #123456"}),
    [](const auto& row) { return std::string(row.param.name); });

struct ValueKindRow {
    const char* name;
    const char* value;
    const char* tag;
    const char* attribute;
    ValueKind::Kind kind;
};

class CurrentValueKind : public testing::TestWithParam<ValueKindRow> {};

// The value itself is judged first, and the tag and attribute decide only when it tells nothing.
// "TUNE.MP3" is a sound even in a link's href, whereas "photo" is a picture in the src of an img
// and nothing in its alt.
TEST_P(CurrentValueKind, ByMarkerThenByAttribute) {
    const ValueKindRow& r = GetParam();
    EXPECT_EQ(ValueKind::of(QString::fromUtf8(r.value), r.tag, r.attribute), r.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CurrentValueKind,
    testing::Values(
        ValueKindRow{"SecureAddress", "https://a.example/b.png", "a", "href", ValueKind::Link},
        ValueKindRow{"MailWithoutSlashes", "mailto:me@example.com", "a", "href", ValueKind::Link},
        ValueKindRow{"WaisInSmallLetters", "wais://host/db", "a", "href", ValueKind::Link},
        ValueKindRow{"Png", "logo.png", "img", "src", ValueKind::Picture},
        ValueKindRow{"PictureInCapitals", "PIC.GIF", "p", "title", ValueKind::Picture},
        ValueKindRow{"Svg", "a.svg", "object", "data", ValueKind::Picture},
        ValueKindRow{"Ogg", "tune.ogg", "audio", "src", ValueKind::Sound},
        ValueKindRow{"Mp3InCapitals", "TUNE.MP3", "a", "href", ValueKind::Sound},
        ValueKindRow{"Page", "page.html", "a", "href", ValueKind::Html},
        ValueKindRow{"ImgSourceWithoutEnding", "photo", "img", "src", ValueKind::Picture},
        ValueKindRow{"AudioSourceWithoutEnding", "stream", "audio", "src", ValueKind::Sound},
        ValueKindRow{"AltNamesNothing", "photo", "img", "alt", ValueKind::None},
        ValueKindRow{"FragmentNamesNothing", "#top", "a", "href", ValueKind::None}),
    [](const auto& row) { return std::string(row.param.name); });

struct OwnerRow {
    const char* name;
    // The value starts at "|".
    const char* text;
    const char* tag;
    const char* attribute;
};

class ValueOwner : public testing::TestWithParam<OwnerRow> {};

// The start is the position just behind the opening quote. Names come back in small letters
// however the text writes them, and both are empty when the value belongs to no attribute.
TEST_P(ValueOwner, NamesTheTagAndAttribute) {
    QString text = QString::fromUtf8(GetParam().text);
    const int start = static_cast<int>(text.indexOf('|'));
    text.remove(start, 1);
    const QuotedValue::Owner owner = QuotedValue::owner(text, start);
    EXPECT_EQ(owner.tag, GetParam().tag);
    EXPECT_EQ(owner.attribute, GetParam().attribute);
}

// A ">" inside a quoted value does not end the tag, so the src after title="a > b" still belongs
// to audio. After a real ">" the same a="x" is only text. In the last row the position is 0, with
// nothing before it to read.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueOwner,
    testing::Values(
        OwnerRow{"Lower", "<img src=\"|a\">", "img", "src"},
        OwnerRow{"ClassicCapitals", "<IMG SRC = \"|a\">", "img", "src"},
        OwnerRow{"AfterOtherValues", "<audio title=\"a > b\" src=\"|x\">", "audio", "src"},
        OwnerRow{"Empty", "<a href=\"|\">", "a", "href"}, OwnerRow{"NoEquals", "<p>\"|x\"", "", ""},
        OwnerRow{"InText", "<p>a=\"|x\"", "", ""}, OwnerRow{"AtTheStart", "|x", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

struct ResizedRow {
    const char* name;
    // The value starts at "|".
    const char* text;
    // The text after, "" when the position is in no tag.
    const char* result;
};

class PictureTagResized : public testing::TestWithParam<ResizedRow> {};

// Besides the new tag and the span it replaces, the result carries a shift: how far the value
// moves because the text before it grew or shrank. In "ReplacedBefore" 640 becomes 12 and 480
// becomes 8, so three characters vanish and the shift is -3.
TEST_P(PictureTagResized, TakesThePicturesSize) {
    QString text = QString::fromUtf8(GetParam().text);
    const int at = static_cast<int>(text.indexOf('|'));
    text.remove(at, 1);
    const auto r = SizeAttributes::resized(text, at, QSize(12, 8));
    const QString expected = QString::fromUtf8(GetParam().result);
    ASSERT_EQ(r.has_value(), !expected.isEmpty());
    if (!r) {
        return;
    }
    QString after = text;
    // The tag is replaced as one piece. The mark goes in only afterwards, because an earlier
    // insertion would make the start and length wrong.
    after.replace(r->start, r->length, r->tag);
    EXPECT_EQ(after.insert(at + r->shift, '|'), expected);
}

// Existing attributes are changed where they stand, keeping their capitals and their missing
// quotes; absent ones are added at the end, before a closing "/". A "width=5" inside an alt text
// is part of that value and must stay.
INSTANTIATE_TEST_SUITE_P(
    Tags, PictureTagResized,
    testing::Values(ResizedRow{"Added", "<p><img src=\"|a.png\" alt=\"A\"></p>",
                               "<p><img src=\"|a.png\" alt=\"A\" width=\"12\" height=\"8\"></p>"},
                    ResizedRow{"ReplacedBefore", "<img width=\"640\" HEIGHT=480 src=\"|a.png\">",
                               "<img width=\"12\" HEIGHT=8 src=\"|a.png\">"},
                    ResizedRow{"ReplacedAfter", "<img src=\"|a.png\" height=\"1\" width=\"1\">",
                               "<img src=\"|a.png\" height=\"8\" width=\"12\">"},
                    ResizedRow{"SelfClosed", "<img src=\"|a.png\" />",
                               "<img src=\"|a.png\" width=\"12\" height=\"8\" />"},
                    ResizedRow{"NamesInsideOtherValuesStay", "<img alt=\"width=5\" src=\"|a.png\">",
                               "<img alt=\"width=5\" src=\"|a.png\" width=\"12\" height=\"8\">"},
                    ResizedRow{"NoTag", "src=\"|a.png\"", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PictureSizeOf, ReadsTheHeaderOrGivesNoSize) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(30, 20, QImage::Format_RGB32).save(&buffer, "PNG");
    buffer.close();
    // The buffer was open for writing only. Opening it again allows reading and starts at the
    // first byte, where the header is.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(PictureSize::of(&buffer), QSize(30, 20));
    // The GIF signature and a single byte more: enough to be known as a picture, but cut off
    // before the width and height are complete.
    QByteArray junk("GIF89a\x01");
    QBuffer cut(&junk);
    cut.open(QIODevice::ReadOnly);
    EXPECT_FALSE(PictureSize::of(&cut).isValid());

    QTemporaryDir dir;
    EXPECT_FALSE(PictureSize::of(dir.path()).isValid());
    EXPECT_FALSE(PictureSize::of(dir.path() + "/missing.png").isValid());
    // A pipe named like a picture is not waited on.
    const QString fifo = dir.path() + "/pipe.png";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(PictureSize::of(fifo).isValid());
    // Opening a pipe without a writer would block. A wait with a time limit shows up in this
    // check, one without would hang the test.
    EXPECT_LT(took.elapsed(), 2000);
}

struct ColourEditRow {
    const char* name;
    Markup markup;
    const char* text;
    const char* command;
    const char* result;
};

class ColourEditsInBothMarkups : public AutoCopyFixture,
                                 public testing::WithParamInterface<ColourEditRow> {};

TEST_P(ColourEditsInBothMarkups, ReplaceOrInsertTheValue) {
    const ColourEditRow& r = GetParam();
    classicMarkup = r.markup == Markup::Classic;
    // The fixture's own flag and the stored setting are made to agree, and both are in place
    // before the window starts.
    stored("markup", classicMarkup ? "classic" : "html5");
    Main& m = startWithPlainChoices();
    textWithCaret(r.text);
    ui.pickColor(QColor(0x12, 0x34, 0x56));
    // This word is the table's own and no command of the program, so it must be caught before
    // process_comm is given it.
    if (QString(r.command) == "right-click") {
        QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    } else {
        m.tags().process_comm(r.command);
    }
    EXPECT_EQ(rtb().text(), QString::fromUtf8(r.result));
    EXPECT_EQ(ui.unexpected, 0);
}

// The same short colour shows the difference between the markups. In classic "#f80" is no value,
// so the colour goes in at the caret and splits it: "#f", then "Color =#123456", then "80". In
// today's markup the whole "#f80" is replaced.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColourEditsInBothMarkups,
    testing::Values(ColourEditRow{"ClassicValueInToday", Markup::Html5, "<Font Color=#00F|F00>",
                                  "!SelColor", "<Font Color=#123456>"},
                    ColourEditRow{"CssValueInClassic", Markup::Classic, "body { color: #00f|f00 }",
                                  "right-click", "body { color: #123456 }"},
                    ColourEditRow{"BackgroundInToday", Markup::Html5,
                                  "<p style=\"background-color: #ff|ffff\">", "right-click",
                                  "<p style=\"background-color: #123456\">"},
                    ColourEditRow{"ShortInClassicIsNoValue", Markup::Classic, "color: #f|80",
                                  "!SelColor", "color: #fColor =#12345680"},
                    ColourEditRow{"ShortInToday", Markup::Html5, "a { color: #f|80 }", "!SelColor",
                                  "a { color: #123456 }"},
                    ColourEditRow{"TodayInText", Markup::Html5, "<p>a |b</p>", "!SelColor",
                                  "<p>a color: #123456b</p>"}),
    [](const auto& row) { return std::string(row.param.name); });

using TodaysPictures = AutoCopyFixture;

TEST_F(TodaysPictures, CancellingTheAlternativeTextWritesNothing) {
    classicMarkup = false;
    stored("markup", "html5");
    Main& m = startWithPlainChoices();
    textWithCaret("<p>|</p>");
    ui.chooseFile(component("a.png", "P"));
    ui.typeText(std::nullopt);
    m.tags().process_comm("!NewImage");
    EXPECT_EQ(rtb().text(), "<p></p>");
    // Shows that the command got as far as asking for the alternative text. Without this check an
    // unchanged page could also mean that it had stopped at the file.
    EXPECT_EQ(ui.asked.last().kind, ScriptedUi::Question::Kind::Text);
    EXPECT_EQ(ui.unexpected, 0);
}

// Changing the address alone would stretch the new picture to 640 by 480. The address and both
// sizes must change in one step, so that a single undo restores the whole tag.
TEST_F(TodaysPictures, ANewPictureTakesItsOwnSizeInTheSameUndoStep) {
    classicMarkup = false;
    stored("markup", "html5");
    Main& m = startWithPlainChoices();
    const QString before = "<img width=\"640\" height=\"480\" src=\"old.png\" alt=\"\">";
    textWithCaret("<img width=\"640\" height=\"480\" src=\"o|ld.png\" alt=\"\">");
    const QString picture = component("new.png", {});
    // The file first made empty is overwritten with a real PNG of 5 by 3, since the size is taken
    // from the picture's header and not from its name.
    ASSERT_TRUE(QImage(5, 3, QImage::Format_RGB32).save(picture, "PNG"));
    ui.chooseFile(picture);
    m.tags().process_comm("!EditImage");
    EXPECT_EQ(rtb().text(), "<img width=\"5\" height=\"3\" src=\"" + picture + "\" alt=\"\">");
    // The size attributes stand before the address here and shrink by two characters each, so the
    // selection has to move back by four to cover the new path exactly.
    EXPECT_EQ(rtb().selText(), picture);
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), before);
}

// "#add" has the form of a short colour, but it follows a quote and no colon, so no colour picker
// may open. As a fragment it names no file either, which leaves the menu.
TEST_F(TodaysPictures, AFragmentAfterAnAttributeGetsTheMenu) {
    classicMarkup = false;
    stored("markup", "html5");
    startWithPlainChoices();
    textWithCaret("<a href=\"#ad|d\">x</a>");
    ui.pickMenuItem("");
    QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, ScriptedUi::Question::Kind::Menu);
}

} // namespace
