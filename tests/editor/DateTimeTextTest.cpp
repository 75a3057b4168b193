/*
 * Checks how a time of day is written in a locale's own form, with seconds but without a time
 * zone. The first table goes through DateTimeText::time with real locales; the second gives
 * DateTimeText::withoutZone format strings directly, so that quoting, brackets and spacing can be
 * tried whether or not a locale uses them.
 */
#include "tags/DateTimeText.h"

#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>

namespace {

struct TimeCase {
    const char* name;
    const char* locale;
    const char* text;
};

class LocaleTime : public testing::TestWithParam<TimeCase> {};

// Qt carries its own regional data, so these locales need not be installed on the machine.
TEST_P(LocaleTime, HasTheLocalesOwnFormWithSecondsAndNoZone) {
    // toStdString gives UTF-8, so the Persian digits and the Korean words compare byte for byte
    // with the literals below.
    const TimeCase& c = GetParam();
    EXPECT_EQ(
        DateTimeText::time(QLocale(QString::fromLatin1(c.locale)), QTime(10, 29, 59)).toStdString(),
        c.text);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTime,
                         testing::Values(TimeCase{"Finnish", "fi_FI", "10.29.59"},
                                         TimeCase{"Danish", "da_DK", "10.29.59"},
                                         TimeCase{"CanadianFrench", "fr_CA", "10 h 29 min 59 s"},
                                         TimeCase{"AmericanEnglish", "en_US", "10:29:59 AM"},
                                         TimeCase{"German", "de_DE", "10:29:59"},
                                         TimeCase{"Persian", "fa_IR", "۱۰:۲۹:۵۹"},
                                         TimeCase{"ChineseZoneFirst", "zh_CN", "10:29:59"},
                                         TimeCase{"Bulgarian", "bg_BG", "10:29:59 ч."},
                                         TimeCase{"Korean", "ko_KR", "오전 10시 29분 59초"}),
                         [](const testing::TestParamInfo<TimeCase>& row) {
                             // The name becomes part of the test's name, so it must be unique in
                             // its table and made of letters and digits.
                             return std::string(row.param.name);
                         });

// The format going in, and the one expected once its zone field is removed.
struct FormatCase {
    const char* name;
    const char* format;
    const char* result;
};

class ZoneField : public testing::TestWithParam<FormatCase> {};

TEST_P(ZoneField, GoesWithWhatOnlyFramesIt) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(DateTimeText::withoutZone(QString::fromUtf8(c.format)).toStdString(), c.result);
}

// An unquoted run of t is the zone, so tttt goes as a whole, while the t in 'at' is text and
// stays. Brackets or a comma that served only the zone go with it: "HH:mm (t) ss" becomes "HH:mm
// ss", with one space left. The full stop after 'ч' belongs to the abbreviation and stays.
INSTANTIATE_TEST_SUITE_P(
    Formats, ZoneField,
    testing::Values(FormatCase{"AtTheEnd", "HH:mm:ss t", "HH:mm:ss"},
                    FormatCase{"AfterTheClockMark", "h:mm:ss AP t", "h:mm:ss AP"},
                    FormatCase{"AtTheStart", "t HH:mm:ss", "HH:mm:ss"},
                    FormatCase{"InParentheses", "H:mm:ss (t)", "H:mm:ss"},
                    FormatCase{"InBracketsUnspaced", "APh:mm:ss [t]", "APh:mm:ss"},
                    FormatCase{"AfterAComma", "h:mm:ss AP, t", "h:mm:ss AP"},
                    FormatCase{"QuotedUnitsStay", "HH 'h' mm 'min' ss 's' t",
                               "HH 'h' mm 'min' ss 's'"},
                    FormatCase{"AbbreviationStays", "H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
                    FormatCase{"QuotedTIsText", "'at' HH:mm:ss t", "'at' HH:mm:ss"},
                    FormatCase{"DoubledQuote", "HH''mm''ss t", "HH''mm''ss"},
                    FormatCase{"InTheMiddle", "HH:mm (t) ss", "HH:mm ss"},
                    FormatCase{"LongZoneName", "HH:mm:ss tttt", "HH:mm:ss"},
                    FormatCase{"NoZone", "HH:mm:ss", "HH:mm:ss"}),
    [](const testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.name); });

} // namespace
