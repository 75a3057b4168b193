// Measures the import of rich text against unrtf run in the same process on the same file: a
// 1 MB report as a word processor writes it, taken from the file to our result and, for unrtf,
// from the file to HTML. Each of our steps is timed against the same unrtf runs: the reader
// alone, and File > Import as the user runs it (read, insert, convert to HTML) into text, a table
// and an outline, in each markup.
//
//   QT_QPA_PLATFORM=offscreen build/bench/conversions/conversion_bench

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "WordProcessorRtf.h"
#include "conversions/RtfReader.h"
#include "documents/Child.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr double kLimit = 2;

// One of our ways from the RTF file to a result, timed as a whole after its untimed
// preparation.
struct Step {
    const char* name;
    std::function<void(const QString& path)> run;
    std::function<void(const QString& path)> prepare = [](const QString&) {};
    std::vector<double> times;
};

double unrtf(const QString& path, const QString& out) {
    return timeMs([&] {
        QProcess p;
        p.setStandardOutputFile(out);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start("unrtf", {"--html", path});
        p.waitForFinished(-1);
    });
}

void report(const Step& step, double reference) {
    const double value = median(step.times);
    const double ratio = value / reference;
    std::printf("%-36s %9.2f ms  unrtf --html %9.2f ms  ratio %5.2f  target <= %.2f  %s\n",
                step.name, value, reference, ratio, kLimit, ratio <= kLimit ? "met" : "MISSED");
}

// The reader alone: the file read and turned into formatted runs.
void readRtf(const QString& path) {
    const FormattedText runs = RtfReader::read(contents(path));
    static bool told = false;
    if (!told) {
        qsizetype characters = 0;
        for (const FormattedRun& run : runs) {
            characters += run.text.size();
        }
        std::printf("our reader: %zu runs, %lld characters\n", runs.size(),
                    static_cast<long long>(characters));
        told = true;
    }
}

// File > Import (Text, Table or Outline) into a fresh blank document of the running program in
// one markup, the file chosen in the scripted file dialog.
struct Import : BenchProgram {
    Import() { start(true); }

    void prepare(const QString& path, Markup markup) {
        main->set_markup(markup);
        if (Child* doc = main->current_child()) {
            doc->datachanged = false;
            main->do_close();
        }
        main->do_new(1);
        ui.chooseFile(path);
    }

    void run(const char* item) {
        main->menu_item(QString::fromLatin1(item))->trigger();
        const QString told = QString::fromLatin1(item) + (main->markup() == Markup::Html5
                                                              ? QStringLiteral(" in HTML5")
                                                              : QStringLiteral(" classic"));
        static QStringList toldOf;
        if (!toldOf.contains(told)) {
            std::printf("our %s: %d characters of HTML\n", qPrintable(told),
                        static_cast<int>(main->current_child()->RTB1->length()));
            toldOf << told;
        }
    }
};

// An import step of one converter in one markup.
Step importStep(Import& program, const char* name, const char* item, Markup markup) {
    return {name,
            [&program, item](const QString&) { program.run(item); },
            [&program, markup](const QString& p) { program.prepare(p, markup); },
            {}};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + "/report.rtf";
    const QString html = dir.path() + "/report.html";
    write(path, wordProcessorRtf(1024 * 1024));
    std::printf("word processor's RTF: %lld bytes\n", static_cast<long long>(QFile(path).size()));

    Import program;
    std::vector<Step> steps = {
        {"RTF reader, 1 MB", readRtf, [](const QString&) {}, {}},
        importStep(program, "Import, Text to HTML, 1 MB", "ImportText", Markup::Classic),
        importStep(program, "Import, Text to HTML5, 1 MB", "ImportText", Markup::Html5),
        importStep(program, "Import, Table, 1 MB", "ImportTable", Markup::Classic),
        importStep(program, "Import, Table in HTML5, 1 MB", "ImportTable", Markup::Html5),
        importStep(program, "Import, Outline, 1 MB", "ImportOutline", Markup::Classic),
        importStep(program, "Import, Outline in HTML5, 1 MB", "ImportOutline", Markup::Html5)};
    std::vector<double> reference;
    for (int i = 0; i < kRuns; ++i) {
        reference.push_back(unrtf(path, html));
        for (Step& step : steps) {
            step.prepare(path);
            step.times.push_back(timeMs([&] { step.run(path); }));
        }
    }
    std::printf("unrtf --html wrote %lld bytes of HTML\n",
                static_cast<long long>(QFile(html).size()));
    for (const Step& step : steps) {
        report(step, median(reference));
    }
    return 0;
}
