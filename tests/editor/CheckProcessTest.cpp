/*
 * Sends pages through CheckProcess and examines the Problems that come back, then tests the line
 * format of ProblemLines by itself. A direct call to PageCheck supplies the expected findings for
 * a page that can be checked. For pages that defeat the checker, and for a checker program that
 * does not exist, the expected result is a list with one "page-not-checked" finding whose message
 * gives the cause.
 */
#include "checks/CheckProcess.h"

#include "checks/PageCheck.h"
#include "checks/ProblemLines.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Check Page in the checker's own process: its findings as the core's, and a page on which the
// checking library loops or overflows its stack costs one finding, not the editor.

namespace {

// Uses EXPECT_TRUE because ASSERT_TRUE needs a function returning void. A fixture that cannot be
// opened fails the test, yet the caller still goes on with an empty page.
QString checkProcessFixture(const char* name) {
    QFile f(QStringLiteral(TAGSMITH_CHECKS_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

std::string checkProcessListed(const Problems& problems) {
    std::string s;
    for (const Problem& p : problems) {
        s += std::to_string(p.line) + ":" + std::to_string(p.column) + " " + p.kind.toStdString() +
             "\n";
    }
    return s;
}

TEST(CheckProcess, FindsWhatTheCoreFinds) {
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>t</title>"
                       "</head>\n<body>\n<p>x<img src=\"a.png\">\n<p id=\"a\" "
                       "id=\"b\">\tEmoji \U0001F600</p>\n</body>\n</html>\n");
    const Problems direct = PageCheck::check(page);
    // Two empty lists would match whatever the process did, so the page must give at least one
    // finding.
    ASSERT_FALSE(direct.isEmpty());
    const Problems through = CheckProcess::check(page);
    EXPECT_EQ(checkProcessListed(through), checkProcessListed(direct));
    // The comparison above does not stop the test, so the lists may differ in length here; the
    // shorter one bounds the index.
    for (qsizetype i = 0; i < qMin(direct.size(), through.size()); ++i) {
        EXPECT_EQ(through[i].message, direct[i].message);
        EXPECT_EQ(through[i].severity, direct[i].severity);
    }
}

TEST(CheckProcess, APageTheLibraryCannotCheckIsOneFinding) {
    // The loop is cut at the limit; the overflow comes before the editor's own limit (a second and
    // a half in the sanitizer build).
    const struct {
        const char* fixture;
        int limitMs;
        const char* why;
    } rows[] = {
        {"checker-loops.html", 1000, "did not finish"},
        {"checker-overflows.html", CheckProcess::kTimeLimitMs, "stopped on it"},
    };
    for (const auto& r : rows) {
        QElapsedTimer clock;
        clock.start();
        const Problems p = CheckProcess::check(checkProcessFixture(r.fixture), r.limitMs);
        EXPECT_LT(clock.elapsed(), r.limitMs + 3000) << r.fixture;
        ASSERT_EQ(p.size(), 1) << r.fixture;
        EXPECT_EQ(p[0].kind, "page-not-checked");
        EXPECT_EQ(p[0].line, 0);
        // Both rows give the same kind, so the message is what tells a timeout from a crash.
        EXPECT_TRUE(p[0].message.contains(QLatin1String(r.why))) << p[0].message.toStdString();
    }
}

TEST(CheckProcess, AMissingCheckerIsOneFinding) {
    const QByteArray was = qgetenv("TAGSMITH_CHECK_PROGRAM");
    qputenv("TAGSMITH_CHECK_PROGRAM", "/nonexistent/tagsmith-check");
    const Problems p = CheckProcess::check(QStringLiteral("<p>x"));
    // The earlier value is written back before the first ASSERT, which would otherwise leave the
    // test with the missing program still set for later ones.
    qputenv("TAGSMITH_CHECK_PROGRAM", was);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].kind, "page-not-checked");
    EXPECT_TRUE(p[0].message.contains("/nonexistent/tagsmith-check"));
}

TEST(ProblemLines, CarryEveryFieldAndKeepWhatCameBeforeABrokenLine) {
    Problems given;
    // The second row needs its backslash, tab and line break escaped to stay on one line. The
    // third holds a typed backslash and t, which must not come back as a tab.
    given << Problem{{}, 3, 7, Problem::Severity::Error, "MISSING_ENDTAG_FOR", "missing </p>"}
          << Problem{{}, 0, 0, Problem::Severity::Info, "k\\ind", "tab\there\nand a line"}
          << Problem{{}, 12, 1, Problem::Severity::Warning, "w", "caf\u00e9 \\t as typed"};
    const QByteArray lines = ProblemLines::write(given);
    const Problems back = ProblemLines::read(lines);
    ASSERT_EQ(back.size(), given.size());
    for (qsizetype i = 0; i < given.size(); ++i) {
        EXPECT_EQ(back[i].line, given[i].line);
        EXPECT_EQ(back[i].column, given[i].column);
        EXPECT_EQ(back[i].severity, given[i].severity);
        EXPECT_EQ(back[i].kind, given[i].kind);
        EXPECT_EQ(back[i].message, given[i].message);
    }
    const QByteArray first = ProblemLines::write({given[0]});
    // In turn: a line number that is no number, an unknown severity letter, an empty kind, an
    // unknown escape, a missing message and a missing final line break. Each follows one good
    // line, so a size of 1 means that line was kept and the broken one dropped.
    for (const QByteArray& broken : {QByteArray("x\t1\tE\tk\tm\n"), QByteArray("1\t1\tQ\tk\tm\n"),
                                     QByteArray("1\t1\tE\t\tm\n"), QByteArray("1\t1\tE\tk\tm\\q\n"),
                                     QByteArray("1\t1\tE\tk\n"), QByteArray("1\t1\tE\tk\tm")}) {
        EXPECT_EQ(ProblemLines::read(first + broken).size(), 1) << broken.toStdString();
    }
}

} // namespace
