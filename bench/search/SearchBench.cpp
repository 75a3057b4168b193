// Measures find and replace against the command-line tools run in the same process on the same
// file: Replace All with many matches against sed (their output bytes must agree), Replace All
// with no match against grep -c, and Find Next through a big document.
//
//   QT_QPA_PLATFORM=offscreen build/bench/search/search_bench

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "platform/ScriptedUi.h"
#include "platform/SettingsStore.h"
#include "search/Find_dialog.h"
#include "search/Replace_dialog.h"
#include "shell/Main.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 5;

// A page of at least `bytes` with CR LF breaks, in which "fox" occurs `foxes` times (twice in
// each of the first rows) and the last row holds `last`.
QByteArray page(qsizetype bytes, int foxes, const QByteArray& last) {
    QByteArray html = "<html>\r\n<head><title>Bench</title></head>\r\n<body>\r\n";
    int row = 0;
    while (html.size() < bytes) {
        const bool fox = row * 2 < foxes;
        html += "<p class=\"row\">Row " + QByteArray::number(row++) +
                (fox ? ": the quick brown fox jumps over the lazy fox &amp; caf\xC3\xA9.</p>\r\n"
                     : ": the quick brown cat jumps over the lazy dog &amp; caf\xC3\xA9.</p>\r\n");
    }
    return html + last + "\r\n</body>\r\n</html>\r\n";
}

void report(const char* name, double value, double reference, double limit, const char* tool) {
    const double ratio = value / reference;
    std::printf("%-36s %9.2f ms  %s %9.2f ms  ratio %5.2f  target <= %.2f  %s\n", name, value, tool,
                reference, ratio, limit, ratio <= limit ? "met" : "MISSED");
}

struct Program : BenchProgram {
    Program() { start(false); }

    // Opens the file, runs Replace All over it from the top and gives the time it took.
    double replaceAll(const QString& path, const QString& what, const QString& with) {
        main->do_open(path);
        main->do_find(true);
        Replace_dialog& d = *main->replace_dialog();
        d.Combo1->setEditText(what);
        d.Combo2->setEditText(with);
        // The document is shown and laid out before the user can click.
        QApplication::processEvents();
        ui.answer(Ui::Answer::Ok);
        const double ms = timeMs([&] { d.ReplaceAll->click(); });
        d.Cancel->click();
        return ms;
    }

    void discard() {
        main->current_child()->datachanged = false;
        main->do_close();
    }
};

double tool(const QString& program, const QStringList& args, const QString& out) {
    return timeMs([&] {
        QProcess p;
        p.setStandardOutputFile(out);
        p.start(program, args);
        p.waitForFinished(-1);
    });
}

void manyMatches(Program& p, const QTemporaryDir& dir) {
    const QString path = dir.path() + "/foxes.htm";
    const QString sedOut = dir.path() + "/sed.htm";
    write(path, page(6 * 1024 * 1024, 100000, "<p>end</p>"));
    std::vector<double> ours, sed;
    for (int i = 0; i < kRuns; ++i) {
        sed.push_back(tool("sed", {"s/fox/wolf/g", path}, sedOut));
        ours.push_back(p.replaceAll(path, "fox", "wolf"));
        if (i == 0) {
            const QString said = p.ui.asked.isEmpty() ? QString() : p.ui.asked.back().text;
            const QString saved = dir.path() + "/ours.htm";
            p.main->current_child()->filename = saved;
            p.main->do_save();
            const bool same = contents(saved) == contents(sedOut);
            std::printf("Replace All 100,000 matches: \"%s\"; output %s sed's\n", qPrintable(said),
                        same ? "equals" : "DIFFERS FROM");
        }
        p.discard();
    }
    report("Replace All, 100,000 matches, 6 MB", median(ours), median(sed), 3, "sed");
}

void noMatch(Program& p, const QTemporaryDir& dir) {
    const QString path = dir.path() + "/plain.htm";
    write(path, page(10 * 1024 * 1024, 0, "<p>end</p>"));
    std::vector<double> ours, grep;
    for (int i = 0; i < kRuns; ++i) {
        grep.push_back(tool("grep", {"-c", "zebra", path}, dir.path() + "/grep.txt"));
        ours.push_back(p.replaceAll(path, "zebra", "horse"));
        p.discard();
    }
    report("Replace All, no match, 10 MB", median(ours), median(grep), 2, "grep -c");
}

void findNext(Program& p, const QTemporaryDir& dir) {
    const QString path = dir.path() + "/needle.htm";
    write(path, page(10 * 1024 * 1024, 0, "<p>needle</p>"));
    p.main->do_open(path);
    p.main->do_find(false);
    Find_dialog& d = *p.main->find_dialog();
    d.Combo1->setEditText("needle");
    RichTextBox& rtb = *p.main->current_child()->RTB1;
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        rtb.setSelStart(0);
        QApplication::processEvents();
        times.push_back(timeMs([&] {
            d.FindNext->click();
            QApplication::processEvents();
        }));
    }
    const bool found = rtb.selText() == QLatin1String("needle");
    std::printf("%-36s median %.2f ms  target < 50 ms  %s%s\n", "Find Next, top to end of 10 MB",
                median(times), median(times) < 50 ? "met" : "MISSED", found ? "" : "  (NOT FOUND)");
    d.Cancel->click();
    p.discard();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Program p;
    manyMatches(p, dir);
    noMatch(p, dir);
    findNext(p, dir);
    return 0;
}
