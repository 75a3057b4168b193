/*
 * Checks the helpers that get a value from a link file or from page text, tell what kind of thing
 * it names, shorten a path and build file dialog patterns. Most groups are tables in which a row
 * pairs an input with the exact result, and the row's name becomes the test's name. The groups
 * share no state; those that need files write real ones into a temporary folder of their own. Many
 * rows record what must not be recognised, so loosening a rule fails here as well as tightening
 * it.
 */
#include "documents/PathNames.h"
#include "generators/QuotedValue.h"
#include "generators/UrlFile.h"
#include "generators/ValueKind.h"
#include "services/dialogs/QtUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// --- Link files -------------------------------------------------------------------------------

struct UrlCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its table. The same holds for the other tables below.
    const char* name;
    // A QByteArray, so that a case can hold zero bytes, as the binary one does; a plain character
    // pointer would end at the first of them.
    QByteArray bytes;
    // Empty: the file holds no address and the result is its own path.
    const char* address;
};

class ReadUrl : public testing::TestWithParam<UrlCase> {
protected:
    // GoogleTest builds a new fixture for each test, so every row gets an empty folder, which is
    // removed when the test ends.
    QTemporaryDir dir;
};

TEST_P(ReadUrl, GivesTheAddressOrThePathItself) {
    const UrlCase& c = GetParam();
    const QString path = dir.path() + "/link.url";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    // Closing writes out what is still buffered; without it read_url could find an empty or
    // partial file.
    f.close();
    // Looks at the first character of the expected address: an empty string means that the path
    // itself must come back.
    EXPECT_EQ(UrlFile::read_url(path), *c.address ? QString::fromUtf8(c.address) : path);
}

// Gives 2048 bytes, the 256 byte values in order and eight times over, so that zeros, line breaks
// and invalid UTF-8 all reach the reader.
QByteArray everyByte() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    return bytes.repeated(8);
}

// Shortcut keys match in any letter case, but desktop entry keys must match exactly and need
// Type=Link as well. An address counts only in its own section, so BASEURL under [DEFAULT] is
// passed over for the URL after it. In a desktop entry the escape \s stands for a space, which
// turns "a\sb" into "a b". The last row is 8 MiB without a single line break.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadUrl,
    testing::Values(
        UrlCase{"TwoLineShortcut", "[InternetShortcut]\r\nURL=http://www.example.com/\r\n",
                "http://www.example.com/"},
        UrlCase{"TwoLinesWithoutFinalBreak", "[InternetShortcut]\nURL=ftp://host/f",
                "ftp://host/f"},
        UrlCase{"KeyInLowerCase", "[InternetShortcut]\nurl=http://a/\n", "http://a/"},
        UrlCase{"AddressNotOnTheSecondLine",
                "[InternetShortcut]\r\nIDList=\r\nHotKey=0\r\nURL=http://b/\r\n", "http://b/"},
        UrlCase{"SectionAfterAnother",
                "[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\nURL=http://c/\r\n",
                "http://c/"},
        UrlCase{"AddressOnlyInAnotherSection", "[DEFAULT]\nURL=http://d/\n", ""},
        UrlCase{"EmptyAddress", "[InternetShortcut]\nURL=\n", ""},
        UrlCase{"DesktopLink",
                "[Desktop Entry]\nName=Home page\nType=Link\nURL=https://example.org/a\\sb\n"
                "Icon=text-html\n",
                "https://example.org/a b"},
        UrlCase{"DesktopLinkWithSpacesAroundTheEquals",
                "# a comment\n[Desktop Entry]\nType = Link\nURL = https://example.org/\n",
                "https://example.org/"},
        UrlCase{"DesktopApplicationIsNoLink",
                "[Desktop Entry]\nType=Application\nExec=x\nURL=http://no/\n", ""},
        UrlCase{"DesktopLinkKeysAreCaseSensitive", "[Desktop Entry]\nType=Link\nurl=http://no/\n",
                ""},
        UrlCase{"PlainPage", "<html><body>[InternetShortcut]</body></html>\n", ""},
        UrlCase{"EmptyFile", "", ""}, UrlCase{"BinaryFile", everyByte(), ""},
        UrlCase{"OneHugeLine", QByteArray(8 << 20, 'a'), ""}),
    [](const testing::TestParamInfo<UrlCase>& row) { return std::string(row.param.name); });

TEST(ReadUrlFile, AHugeFileIsReadOnlyAtItsStart) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/huge.url";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The address stands at the very start, so a reader that stops early still finds it. The
    // resize below then extends the file to 1,073,741,824 bytes.
    f.write("[InternetShortcut]\nURL=http://huge/\n");
    // A gigabyte that takes no room on the disk, and far more than a link file is read for.
    ASSERT_TRUE(f.resize(qint64(1) << 30));
    f.close();
    QElapsedTimer clock;
    // Started after the file is ready, so that the five second limit covers the reading alone.
    clock.start();
    EXPECT_EQ(UrlFile::read_url(path), "http://huge/");
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(ReadUrlFile, APipeAFolderOrAMissingFileIsTakenAsItsPath) {
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/pipe.url";
    // The path is encoded the way the file system expects it, and mkfifo returns 0 on success. If
    // read_url opened this pipe, the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a pipe for reading would wait for a writer for ever.
    EXPECT_EQ(UrlFile::read_url(fifo), fifo);
    // The folder also ends in .url, so the name alone cannot tell it from a link file.
    const QString folder = dir.path() + "/folder.url";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(UrlFile::read_url(folder), folder);
    EXPECT_EQ(UrlFile::read_url(dir.path() + "/missing.url"), dir.path() + "/missing.url");
}

// --- Quoted values ----------------------------------------------------------------------------

struct QuotedCase {
    const char* name;
    // The caret stands at the "|", which is not part of the text.
    const char* text;
    // The expected value, which need not be the characters that `start` and `length` mark: between
    // adjacent quotes it is one space while the length is 0.
    const char* value;
    // Counted in the text after the "|" is taken out. In <IMG src="old.gif"> the opening quote is
    // at 9, so the value starts at 10 and is 7 long. When no value is found, these rows expect the
    // caret's own position and a length of 0.
    int start;
    int length;
};

class SelectQuoted : public testing::TestWithParam<QuotedCase> {};

TEST_P(SelectQuoted, FindsTheValueAroundTheCaret) {
    const QuotedCase& c = GetParam();
    QString text = QString::fromUtf8(c.text);
    // Removing the marker leaves the character after it at this same index, so the number stays
    // right as the caret position. Every row needs a "|", as indexOf would otherwise give -1.
    const int caret = static_cast<int>(text.indexOf('|'));
    text.remove(caret, 1);
    const QuotedValue::Found found = QuotedValue::around(text, caret);
    EXPECT_EQ(found.value, QString::fromUtf8(c.value));
    EXPECT_EQ(found.start, c.start);
    EXPECT_EQ(found.length, c.length);
}

// Being between two quotes is not enough: in "RunSpanningTwoTags" the caret lies between the
// closing quote of one tag and the opening quote of the next, and nothing is found. A missing
// closing quote is allowed when text follows the caret, so src="ab|c gives "abc", but with the
// caret at the very end the result is empty. A value may run over a line break, which counts as
// one character.
INSTANTIATE_TEST_SUITE_P(
    Carets, SelectQuoted,
    testing::Values(QuotedCase{"InsideTheValue", "<IMG src=\"ol|d.gif\">", "old.gif", 10, 7},
                    QuotedCase{"AfterTheOpeningQuote", "<IMG src=\"|old.gif\">", "old.gif", 10, 7},
                    QuotedCase{"BeforeTheClosingQuote", "<IMG src=\"old.gif|\">", "old.gif", 10, 7},
                    QuotedCase{"BetweenAdjacentQuotes", "<A href=\"|\">", " ", 9, 0},
                    QuotedCase{"RunSpanningTwoTags", "<A href=\"x\">te|xt</A><IMG src=\"y\">", "",
                               14, 0},
                    QuotedCase{"TagOutsideAnyQuotes", "<P>te|xt", "", 5, 0},
                    QuotedCase{"PlainTextIsNoValue", "a pl|ain word", "", 4, 0},
                    QuotedCase{"ClosingQuoteWithoutAnOpeningOne", "a pl|ain\" word", "", 4, 0},
                    QuotedCase{"RunEndingAtTheEndOfTheText", "src=\"ab|c", "abc", 5, 3},
                    QuotedCase{"CaretAtTheEndAfterAnOpenQuote", "src=\"abc|", "", 8, 0},
                    QuotedCase{"CaretBeforeTheFirstQuote", "|\"x\"", "", 0, 0},
                    QuotedCase{"ValueOverALineBreak", "alt=\"two\nli|nes\"", "two\nlines", 5, 9}),
    [](const testing::TestParamInfo<QuotedCase>& row) { return std::string(row.param.name); });

// --- File references --------------------------------------------------------------------------

struct ReviseCase {
    const char* name;
    const char* path;
    // What is left once a drive is dropped. The slashes keep their direction, and "C:" alone
    // leaves an empty string.
    const char* revised;
};

class ReviseFilename : public testing::TestWithParam<ReviseCase> {};

TEST_P(ReviseFilename, DropsOnlyALeadingDrive) {
    EXPECT_EQ(PathNames::Revise_filename(GetParam().path), GetParam().revised);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReviseFilename,
    testing::Values(ReviseCase{"DriveAndBackslashes", "C:\\pics\\a.gif", "\\pics\\a.gif"},
                    ReviseCase{"DriveAndSlashes", "c:/pics/a.gif", "/pics/a.gif"},
                    ReviseCase{"DriveAlone", "C:", ""}, ReviseCase{"BareName", "a.gif", "a.gif"},
                    ReviseCase{"HostPath", "/home/me/pics/a.gif", "/home/me/pics/a.gif"},
                    ReviseCase{"ColonInAFolderName", "/srv/a:b/x.gif", "/srv/a:b/x.gif"},
                    ReviseCase{"ColonInARelativeName", "pics:2/x.gif", "pics:2/x.gif"},
                    ReviseCase{"DigitIsNoDrive", "1:x.gif", "1:x.gif"},
                    ReviseCase{"Url", "http://x/b.gif", "http://x/b.gif"}),
    [](const testing::TestParamInfo<ReviseCase>& row) { return std::string(row.param.name); });

// --- What a value names -----------------------------------------------------------------------

struct KindCase {
    const char* name;
    const char* value;
    ValueKind::Kind kind;
};

class Recognition : public testing::TestWithParam<KindCase> {};

TEST_P(Recognition, TakesTheFirstKindWithAMarker) {
    EXPECT_EQ(ValueKind::of(QString::fromUtf8(GetParam().value)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Recognition,
    testing::Values(KindCase{"FtpAddress", "ftp://ftp.example.com/pub/", ValueKind::Link},
                    KindCase{"WebAddressEndingInAPicture", "http://a/b.gif", ValueKind::Link},
                    KindCase{"WaisInCapitals", "WAIS://host/db", ValueKind::Link},
                    KindCase{"WaisInSmallLettersIsNoScheme", "wais://host/db", ValueKind::None},
                    KindCase{"MailWithoutSlashes", "mailto:me@example.com", ValueKind::None},
                    KindCase{"MailWithSlashes", "mailto://me@example.com", ValueKind::Link},
                    KindCase{"Picture", "pic.gif", ValueKind::Picture},
                    KindCase{"PictureInCapitals", "PIC.GIF", ValueKind::None},
                    KindCase{"PostScriptMarkerInsideAName", "a.psd", ValueKind::Picture},
                    KindCase{"Movie", "clip.mpg", ValueKind::Picture},
                    KindCase{"Sound", "a.wav", ValueKind::Sound},
                    KindCase{"SoundMarkerInsideAName", "x.aux", ValueKind::Sound},
                    KindCase{"Midi", "tune.mid", ValueKind::Sound},
                    KindCase{"Page", "page.html", ValueKind::Html},
                    KindCase{"ShortPage", "index.htm", ValueKind::Html},
                    KindCase{"EmptyQuotes", " ", ValueKind::None},
                    KindCase{"PlainWord", "center", ValueKind::None}),
    [](const testing::TestParamInfo<KindCase>& row) { return std::string(row.param.name); });

// Whole lists are compared, so a marker that is added, dropped or moved fails here and has to be
// changed in both places.
TEST(Recognition, ListsTheMarkersInTheirOrder) {
    EXPECT_EQ(ValueKind::markers(ValueKind::Link),
              QStringList({"http://", "ftp://", "gopher://", "WAIS://", "news://", "mailto://",
                           "file://", "telnet://"}));
    EXPECT_EQ(ValueKind::markers(ValueKind::Picture),
              QStringList({".jpg", ".jpeg", ".gif", ".tiff", ".xbm", ".ps", ".mov", ".mpg", ".avi",
                           ".bmp"}));
    EXPECT_EQ(ValueKind::markers(ValueKind::Sound), QStringList({".wav", ".aiff", ".au", ".mid"}));
    EXPECT_EQ(ValueKind::markers(ValueKind::Html), QStringList({".htm"}));
}

// --- The file dialog's patterns ---------------------------------------------------------------

// A native file dialog matches a pattern's letters exactly, the way this wildcard match does.
bool nativeMatch(const QString& filter, const QString& name) {
    // Takes the last bracketed group, which must end the filter. In "Name (*.gif) (patterns)" the
    // first group is part of the label and is passed over.
    const QRegularExpression last(QStringLiteral("\\(([^()]*)\\)$"));
    const QStringList patterns = last.match(filter).captured(1).split(' ');
    return std::any_of(patterns.cbegin(), patterns.cend(), [&](const QString& p) {
        // The wildcard expression is anchored at both ends, so a pattern has to cover the whole
        // name and not just a part of it.
        return QRegularExpression::fromWildcard(p, Qt::CaseSensitive).match(name).hasMatch();
    });
}

TEST(FileDialogFilters, MatchNamesWhateverTheirLetterCase) {
    // The input alternates labels and patterns between bars, so its four parts make two filters.
    const QStringList filters =
        QtUi::dialogFilters("Graphic Files|*.gif;*.jpg;*.bmp|All Files|*.*");
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(filters.size(), 2);
    // What the dialog shows stands before the patterns it matches with.
    EXPECT_TRUE(filters[0].startsWith("Graphic Files (*.gif *.jpg *.bmp) ("));
    // "Photo.Jpg" mixes the cases, so patterns in all small and all capital letters would not be
    // enough under an exact match.
    for (const char* name : {"logo.gif", "LOGO.GIF", "Photo.Jpg", "x.BMP"}) {
        EXPECT_TRUE(nativeMatch(filters[0], name)) << name;
    }
    // Guards against patterns so wide that they let other file types through.
    EXPECT_FALSE(nativeMatch(filters[0], "logo.png"));
    EXPECT_TRUE(nativeMatch(filters[1], "README.TXT"));
    // Here the label already shows its pattern in brackets; it must stay at the front, with a
    // further group after it for the matching.
    EXPECT_TRUE(
        QtUi::dialogFilters("Text Files (*.txt)|*.txt")[0].startsWith("Text Files (*.txt) ("));
}

} // namespace
