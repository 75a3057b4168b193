// Measures the cross-reference of a big site against grep -F scanning the same pages once for
// the same names, in the same run: a folder of 2,000 files, 300 of them pages of 50 KB.
//
//   QT_QPA_PLATFORM=offscreen build/bench/sitetools/sitetools_bench

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
#include "shell/Main.h"
#include "sitetools/CrossReference.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kFiles = 2000;
constexpr int kPages = 300;
constexpr qsizetype kPageBytes = 50 * 1024;

// The site: pages named Page0001.htm ..., pictures and sounds for the rest. Each page mentions
// a spread of the other files amid ordinary text, in mixed letter case, as authors write.
QStringList makeSite(const QString& folder) {
    // Pages take the first kPages places, so main can pick them out by position. Of the rest, a
    // number divisible by 3 becomes a sound and the others pictures: 300 gives Sound_0300.wav and
    // 301 photo-0301.GIF.
    QStringList names;
    for (int i = 0; i < kFiles; ++i) {
        const QString number = QString::number(i).rightJustified(4, '0');
        names << (i < kPages   ? "Page" + number + ".htm"
                  : i % 3 == 0 ? "Sound_" + number + ".wav"
                               : "photo-" + number + ".GIF");
    }
    for (int i = 0; i < kFiles; ++i) {
        // Files past the pages get the same six-byte stub whatever their extension; they matter
        // here as names to be looked up.
        if (i >= kPages) {
            write(folder + "/" + names[i], "GIF89a");
            continue;
        }
        QByteArray html = "<html>\r\n<head><title>Page " + QByteArray::number(i) +
                          "</title></head>\r\n<body bgcolor=\"#FFFFFF\">\r\n";
        // Rows are added until the size is reached, so a page ends slightly over kPageBytes. As
        // 101 shares no factor with 2000, the rows of one page name different files: page 1 links
        // to Page0239.htm in row 2 (37 + 202) and photo-0340.GIF in row 3.
        for (int row = 0; html.size() < kPageBytes; ++row) {
            const QByteArray other = names[(i * 37 + row * 101) % kFiles].toUtf8();
            html += "<p>Row " + QByteArray::number(row) +
                    ": the quick brown fox jumps over the lazy dog, then <a href=\"" + other +
                    "\">follows the link</a> &amp; moves on.</p>\r\n";
        }
        write(folder + "/" + names[i], html + "</body>\r\n</html>\r\n");
    }
    return names;
}

// The time includes starting the process. The pages are passed as bare names, which the working
// directory resolves.
double grepOnce(const QString& folder, const QString& namesFile, const QStringList& pages) {
    return timeMs([&] {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("grep", QStringList{"-F", "-c", "-f", namesFile} + pages);
        p.waitForFinished(-1);
    });
}

// The limit applies to the ratio, not to the time: 30 ms against 20 ms is 1.50 and meets a limit
// of 2. A ratio equal to the limit counts as met.
void report(const char* name, double value, double reference, double limit) {
    const double ratio = value / reference;
    std::printf("%-44s %9.2f ms  grep -F %9.2f ms  ratio %5.2f  target <= %.2f  %s\n", name, value,
                reference, ratio, limit, ratio <= limit ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so the default has to be
    // set before that. A value from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/site";
    QDir().mkpath(folder);
    const QStringList names = makeSite(folder);
    const QString namesFile = dir.path() + "/names";
    // The list of names lies beside the site folder, not in it, so it doesn't add a file to the
    // site being measured.
    write(namesFile, names.join('\n').toLower().toUtf8() + "\n");
    const QStringList pages = names.mid(0, kPages);

    BenchProgram program;
    Main& m = program.start(false);
    m.do_open(folder + "/" + pages[0]);
    QApplication::processEvents();

    std::vector<double> grep, engine, command;
    qsizetype lines = 0;
    // The three measurements take turns within a round, so a slow spell of the machine weighs on
    // them alike.
    for (int i = 0; i < kRuns; ++i) {
        grep.push_back(grepOnce(folder, namesFile, pages));
        engine.push_back(timeMs([&] {
            CrossReference table(folder);
            for (qsizetype p = 0; p < table.page_count(); ++p) {
                table.scan(p);
            }
            // Building the report and counting its lines are both part of the engine's time.
            lines = table.report(false).count(QLatin1String("\r\n"));
        }));
        command.push_back(timeMs([&] {
            m.menu_item("CrossRefA")->trigger();
            catchUp(*m.current_child()->RTB1);
        }));
        // Closing the document happens after the clock has stopped and is not in the command's
        // time.
        m.current_child()->datachanged = false;
        m.do_close();
    }
    std::printf("%d files, %d pages of %lld KB; report of %lld lines\n", kFiles, kPages,
                static_cast<long long>(kPageBytes / 1024), static_cast<long long>(lines));
    report("Cross-reference, table only", median(engine), median(grep), 2);
    report("Cross-Reference > All, into a new document", median(command), median(grep), 2);
    return 0;
}
