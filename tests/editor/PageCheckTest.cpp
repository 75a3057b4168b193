/*
 * Checks what the HTML catalogue answers about elements, attributes and CSS properties, and which
 * problems PageCheck::check reports for whole pages. Pages are read from fixture folders or built
 * around a short body snippet, go through the checker as text and come back as a list of problems
 * with kind, line, column and message. Valid pages must give an empty list, faulty snippets a
 * given kind at a given place, and broken input only places that exist in the text.
 */
#include "checks/PageCheck.h"

#include "htmldata/HtmlCatalog.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened fails the test without stopping it; the name in the message tells
// which one it was.
QString pageCheckFixture(const QString& name) {
    QFile f(QStringLiteral(TAGSMITH_CHECKS_FIXTURES "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Puts one problem on a line, as in "5:6 KIND message", so that comparing with an empty string
// prints the findings when a page is not clean.
std::string pageCheckListed(const Problems& problems) {
    std::string s;
    for (const Problem& p : problems) {
        s += std::to_string(p.line) + ":" + std::to_string(p.column) + " " + p.kind.toStdString() +
             " " + p.message.toStdString() + "\n";
    }
    return s;
}

// A page around a body: the snippets' lines are counted from the page's line 4.
QString pageCheckPage(const QString& body) {
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>t</title></head>\n"
                          "<body>") +
           body + QStringLiteral("</body>\n</html>\n");
}

} // namespace

TEST(HtmlCatalog, KnowsCurrentElementsAndWhatTheyTake) {
    EXPECT_TRUE(HtmlCatalog::isElement(u"search"));
    EXPECT_TRUE(HtmlCatalog::isElement(u"TEMPLATE"));
    EXPECT_TRUE(HtmlCatalog::isElement(u"my-widget"));
    EXPECT_TRUE(HtmlCatalog::isElement(u"svg"));
    EXPECT_FALSE(HtmlCatalog::isElement(u"blink"));
    // A hyphen makes a custom element name, as in my-widget, but font-face is one of the
    // hyphenated names that HTML reserves, so it is refused.
    EXPECT_FALSE(HtmlCatalog::isElement(u"font-face"));
    EXPECT_FALSE(HtmlCatalog::isElement(u"x"));
    // The refused rows mark the borders: href and download are real attributes on the wrong
    // element, blink does not even take class, "data-" has no name after its hyphen and "on-click"
    // is no event name.
    const struct {
        const char16_t* element;
        const char16_t* attribute;
        bool takes;
    } rows[] = {
        {u"img", u"loading", true},  {u"img", u"decoding", true},
        {u"div", u"popover", true},  {u"input", u"minlength", true},
        {u"a", u"download", true},   {u"p", u"data-anything", true},
        {u"p", u"aria-label", true}, {u"p", u"onclick", true},
        {u"p", u"ID", true},         {u"my-card", u"theme", true},
        {u"svg", u"viewbox", true},  {u"p", u"foo", false},
        {u"p", u"href", false},      {u"img", u"download", false},
        {u"blink", u"class", false}, {u"p", u"data-", false},
        {u"p", u"on-click", false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(HtmlCatalog::takesAttribute(r.element, r.attribute), r.takes)
            << QString::fromUtf16(r.element).toStdString() << " "
            << QString::fromUtf16(r.attribute).toStdString();
    }
    EXPECT_TRUE(HtmlCatalog::isCssProperty(u"grid-template-columns"));
    EXPECT_FALSE(HtmlCatalog::isCssProperty(u"colour"));
}

TEST(PageCheck, ValidModernPagesGiveNoMessage) {
    const QStringList pages =
        QDir(QStringLiteral(TAGSMITH_CHECKS_FIXTURES "/valid")).entryList({"*.html"}, QDir::Files);
    // A wrong or empty folder would leave the loop nothing to check and let the test pass.
    ASSERT_GE(pages.size(), 3);
    for (const QString& page : pages) {
        EXPECT_EQ(pageCheckListed(PageCheck::check(pageCheckFixture("valid/" + page))), "")
            << page.toStdString();
    }
}

// Every page the program writes in today's markup (the pages its tests keep) checks clean.
TEST(PageCheck, PagesWrittenInTodaysMarkupGiveNoMessage) {
    // The kept pages lie beside the checks folder, so the names given to pageCheckFixture climb
    // out of it by the same relative path.
    const QString kept = QStringLiteral(TAGSMITH_CHECKS_FIXTURES "/../html5");
    const QStringList pages = QDir(kept).entryList({"*.html"}, QDir::Files);
    ASSERT_GE(pages.size(), 100);
    for (const QString& page : pages) {
        EXPECT_EQ(pageCheckListed(PageCheck::check(pageCheckFixture("../html5/" + page))), "")
            << page.toStdString();
    }
}

TEST(PageCheck, FaultsAreReportedAtTheirPlace) {
    const struct {
        const char* body;
        const char* kind;
        int line;
        int column;
    } rows[] = {
        {"\n<div><span>open</div>\n", "MISSING_ENDTAG_BEFORE", 5, 6},
        {"\n<p id=\"a\">one</p>\n<p id=\"a\">two</p>\n", "ANCHOR_NOT_UNIQUE", 6, 1},
        {"\n\n  <img src=\"a.png\">\n", "MISSING_ATTRIBUTE", 6, 3},
        {"\n<p foo=\"1\">x</p>\n", "PROPRIETARY_ATTRIBUTE", 5, 1},
        {"\n<img src=\"a.png\" alt=\"\" download>\n", "PROPRIETARY_ATTRIBUTE", 5, 1},
        {"\n<p><blink>x</blink></p>\n", "PROPRIETARY_ELEMENT", 5, 4},
        {"\n<x-y></x-y><zork>z</zork>\n", "UNKNOWN_ELEMENT", 5, 12},
        // Places count the editor's characters: a tab is one, a character beyond the BMP two.
        {"\n\t\xf0\x9f\x98\x80<p foo=\"1\">x</p>\n", "PROPRIETARY_ATTRIBUTE", 5, 4},
        // Inside a template's content, checked apart and put back at its place.
        {"\n<template><tr><td>x</td></tr>\n <tr><td><span>open</td></tr></template>\n",
         "MISSING_ENDTAG_BEFORE", 6, 10},
        {"\n<template><p>x</p></template>\n<menu><li>a</li><li><b>b</li></menu>\n",
         "MISSING_ENDTAG_BEFORE", 6, 21},
        {"\n<template>\n<p foo=\"1\">x</p></template>\n", "PROPRIETARY_ATTRIBUTE", 6, 1},
    };
    for (const auto& r : rows) {
        const Problems problems = PageCheck::check(pageCheckPage(QString::fromUtf8(r.body)));
        // Takes the first finding of the wanted kind, so further findings of other kinds on the
        // same page do not fail the row.
        const auto it = std::find_if(problems.begin(), problems.end(), [&](const Problem& p) {
            return p.kind == QLatin1String(r.kind);
        });
        ASSERT_NE(it, problems.end()) << r.body << "\n" << pageCheckListed(problems);
        EXPECT_EQ(it->line, r.line) << r.body << "\n" << pageCheckListed(problems);
        EXPECT_EQ(it->column, r.column) << r.body << "\n" << pageCheckListed(problems);
        EXPECT_FALSE(it->message.isEmpty());
        EXPECT_TRUE(it->file.isEmpty());
    }
}

TEST(PageCheck, ReadsAnyTextWithoutFault) {
    for (const char* text :
         {"", "<", "<template>", "<template><template></template>", "</template><template x='>",
          "\xff\xfe<\x00p>", "<my-x><div></my-x></div>", "<p>\r<zork>\r\r<zork>\r</p>"}) {
        // A carriage return is no line break to the editor: every place lies on a line it has.
        const QString page = QString::fromUtf8(text);
        for (const Problem& p : PageCheck::check(page)) {
            // The last text has no line feed, so no line above 1 is accepted for it although it
            // holds four carriage returns.
            EXPECT_LE(p.line, page.count(u'\n') + 1) << text;
        }
    }
    // A page on which the library places a finding at column 0.
    for (const Problem& p : PageCheck::check(pageCheckFixture("column-zero.html"))) {
        EXPECT_TRUE(p.line == 0 || p.column >= 1) << p.line << ":" << p.column;
    }
}
