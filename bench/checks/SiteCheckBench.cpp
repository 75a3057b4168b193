// Measures the site check of a big site against grep -c counting the lines with a reference
// in the same files, in the same run: 1,000 pages of 20 KB (20 MB) in ten folders, 2,000
// pictures and ten style sheets. Run it on two cores, as the target is set for:
//
//   taskset -c 0,1 build/bench/checks/site_check_bench

#include "BenchFiles.h"
#include "BenchTiming.h"
#include "GumboPageReader.h"
#include "checks/PageScan.h"
#include "checks/SiteCheck.h"
#include "checks/SiteReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPages = 1000;
constexpr int kPictures = 2000;
constexpr int kFolders = 10;
constexpr qsizetype kPageBytes = 20 * 1024;

QString pageName(int i) {
    return QStringLiteral("part%1/page%2.html").arg(i % kFolders).arg(i, 4, 10, QLatin1Char('0'));
}

QString pictureName(int i) {
    return QStringLiteral("img/photo-%1.png").arg(i, 4, 10, QLatin1Char('0'));
}

// The site, and every file of it by its path below the folder. Each page links to others (with
// fragments), shows pictures (some by srcset, some by style), and has a few faults: a missing
// page, a picture in another letter case, one without alt, an outside link.
QStringList makeSite(const QString& folder) {
    QStringList files;
    QDir().mkpath(folder + "/img");
    for (int f = 0; f < kFolders; ++f) {
        QDir().mkpath(folder + QStringLiteral("/part%1").arg(f));
        const QString sheet = QStringLiteral("part%1/style.css").arg(f);
        write(folder + "/" + sheet, "@import \"../base.css\";\nbody { background: url(\"../" +
                                        pictureName(f).toUtf8() + "\"); }\n");
        files << sheet;
    }
    write(folder + "/base.css", "h1 { color: navy; }\n");
    files << "base.css";
    for (int i = 0; i < kPictures; ++i) {
        write(folder + "/" + pictureName(i), "PNG");
        files << pictureName(i);
    }
    for (int i = 0; i < kPages; ++i) {
        QByteArray html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>Page " +
                          QByteArray::number(i) +
                          "</title>\n<link rel=\"stylesheet\" href=\"style.css?v=2\">\n"
                          "</head>\n<body>\n<h1 id=\"top-of-page\">Page</h1>\n";
        for (int row = 0; html.size() < kPageBytes; ++row) {
            const int other = (i * 37 + row * 101) % kPages;
            const int picture = (i * 53 + row * 17) % kPictures;
            html += "<p id=\"r" + QByteArray::number(row) + "\">Row " + QByteArray::number(row) +
                    ": the quick brown fox <a href=\"../" + pageName(other).toUtf8() + "#r" +
                    QByteArray::number(row % 7) + "\">jumps</a> over <img src=\"../" +
                    pictureName(picture).toUtf8() + "\" srcset=\"../" +
                    pictureName((picture + 1) % kPictures).toUtf8() +
                    " 2x\" alt=\"A photo\"> the lazy dog &amp; moves on.</p>\n";
            if (row % 40 == 5) {
                html += "<div style=\"background: url('../" +
                        pictureName((picture + 2) % kPictures).toUtf8() +
                        "')\">Boxed</div>\n<a href=\"https://example.org/\">away</a>\n";
            }
        }
        html += "<a href=\"missing.html\">gone</a> <img src=\"../IMG/photo-0001.png\">\n"
                "</body>\n</html>\n";
        write(folder + "/" + pageName(i), html);
        files << pageName(i);
    }
    return files;
}

double grepOnce(const QString& folder, const QStringList& files) {
    return timeMs([&] {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("grep", QStringList{"-c", "-E", "href=|src=|url\\("} + files);
        p.waitForFinished(-1);
    });
}

void report(const char* name, double value, double reference, double limit, double ms) {
    const double ratio = value / reference;
    std::printf("%-40s %8.1f ms  grep -c %7.1f ms  ratio %5.2f  target <= %.0f and < %.0f ms  %s\n",
                name, value, reference, ratio, limit, ms,
                ratio <= limit && value < ms ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/site";
    const QStringList files = makeSite(folder);
    qint64 bytes = 0;
    for (const QString& f : files) {
        bytes += QFileInfo(folder + "/" + f).size();
    }

    std::vector<double> grep, check, parse, gumbo;
    qsizetype findings = 0, references = 0, reportLines = 0, parsed = 0, parsedGumbo = 0;
    std::vector<QByteArray> pages;
    for (int p = 0; p < kPages; ++p) {
        pages.push_back(contents(folder + "/" + pageName(p)));
    }
    for (int run = 0; run < kRuns; ++run) {
        grep.push_back(grepOnce(folder, files));
        check.push_back(timeMs([&] {
            SiteCheck site(folder, folder + "/index.html");
            // Slices of a frame, as the long-work runner gives them.
            while (!site.run(QDeadlineTimer(16))) {
            }
            findings = site.problems().size();
            references = site.reference_count();
            reportLines = SiteReport::text(site).count(QLatin1String("\r\n"));
        }));
    }
    // The reader alone, on one thread, for the share of the time it takes, and the parser that
    // builds the whole tree on the same pages; after the check, whose heap they would churn.
    for (int run = 0; run < kRuns; ++run) {
        parse.push_back(timeMs([&] {
            parsed = 0;
            for (const QByteArray& page : pages) {
                parsed += static_cast<qsizetype>(PageScan::readPage(page).references.size());
            }
        }));
        gumbo.push_back(timeMs([&] {
            parsedGumbo = 0;
            for (const QByteArray& page : pages) {
                parsedGumbo +=
                    static_cast<qsizetype>(GumboPageReader::readPage(page).references.size());
            }
        }));
    }
    std::printf("%lld files, %lld MB; %lld references, %lld findings, report of %lld lines; "
                "%d threads\n",
                static_cast<long long>(files.size()), static_cast<long long>(bytes >> 20),
                static_cast<long long>(references), static_cast<long long>(findings),
                static_cast<long long>(reportLines), QThread::idealThreadCount());
    std::printf("%-40s %8.1f ms  (%lld references)\n", "Pages read alone, one thread",
                median(parse), static_cast<long long>(parsed));
    std::printf("%-40s %8.1f ms  (%lld references)\n", "Pages parsed by libgumbo, one thread",
                median(gumbo), static_cast<long long>(parsedGumbo));
    report("Check Site, with its report", median(check), median(grep), 3, 2000);
    return 0;
}
