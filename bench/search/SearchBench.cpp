// Measures find and replace against the command-line tools run in the same process on the same
// file: Replace All with many matches against sed (their output bytes must agree), the Undo of
// it against opening the page, Replace All with no match against grep -c, and Find Next through
// a big document. Each clock stops when the window has caught up (the event loop has nothing
// pending and the document's visible part is painted again); the time until the handler
// returned is shown beside it.
//
//   QT_QPA_PLATFORM=offscreen build/bench/search/search_bench [many|none|next ...]
//
// Given names, only those rows are measured (to profile one of them, say).

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
#include "search/Find_dialog.h"
#include "search/Replace_dialog.h"
#include "search/SearchController.h"
#include "services/files/SettingsStore.h"
#include "shell/Main.h"
#include "support/ScriptedUi.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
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
QByteArray page(qsizetype bytes, int foxes, const QByteArray& last,
                const QByteArray& row_start = "<p class=\"row\">Row ") {
    QByteArray html = "<html>\r\n<head><title>Bench</title></head>\r\n<body>\r\n";
    int row = 0;
    while (html.size() < bytes) {
        const bool fox = row * 2 < foxes;
        html += row_start + QByteArray::number(row++) +
                (fox ? ": the quick brown fox jumps over the lazy fox &amp; caf\xC3\xA9.</p>\r\n"
                     : ": the quick brown cat jumps over the lazy dog &amp; caf\xC3\xA9.</p>\r\n");
    }
    return html + last + "\r\n</body>\r\n</html>\r\n";
}

// One row: the caught-up figure against its reference, with the in-handler figure beside it.
void report(const char* name, const std::vector<Waited>& ours, double reference, double limit,
            const char* tool) {
    std::vector<double> caught, handler;
    for (const Waited& w : ours) {
        caught.push_back(w.caughtUp);
        handler.push_back(w.handler);
    }
    const double ratio = median(caught) / reference;
    std::printf("%-34s %8.1f ms (in handler %8.1f)  %s %8.1f ms  ratio %5.2f (in handler %5.2f)  "
                "target <= %.2f  %s\n",
                name, median(caught), median(handler), tool, reference, ratio,
                median(handler) / reference, limit, ratio <= limit ? "met" : "MISSED");
}

struct Program : BenchProgram {
    Program() { start(false); }

    RichTextBox& view() { return *main->current_child()->RTB1; }

    Waited open(const QString& path) {
        return waited([&] { main->do_open(path); },
                      [this]() -> QAbstractScrollArea& { return view(); });
    }

    // Runs Replace All over the open document from the top and gives the time it took.
    Waited replaceAll(const QString& what, const QString& with) {
        main->search().do_find(true);
        Replace_dialog& d = *main->search().replace_dialog();
        d.Combo1->setEditText(what);
        d.Combo2->setEditText(with);
        // The document is shown and laid out before the user can click.
        catchUp(view());
        ui.answer(Ui::Answer::Ok);
        const Waited w = waited([&] { d.ReplaceAll->click(); },
                                [this]() -> QAbstractScrollArea& { return view(); });
        d.Cancel->click();
        catchUp(view());
        return w;
    }

    Waited undo() {
        return waited([&] { main->menu_item(QStringLiteral("Undo"))->trigger(); },
                      [this]() -> QAbstractScrollArea& { return view(); });
    }

    // Saves the document under another name and gives the bytes written.
    QByteArray saved(const QString& path) {
        main->current_child()->filename = path;
        main->do_save();
        return contents(path);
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
    const QByteArray html = page(5800000, 150000, "<p>end</p>", "<p> Row ");
    write(path, html);
    std::vector<double> sed;
    std::vector<Waited> opens, replaces, undos;
    for (int i = 0; i < kRuns; ++i) {
        sed.push_back(tool("sed", {"s/fox/wolf/g", path}, sedOut));
        opens.push_back(p.open(path));
        replaces.push_back(p.replaceAll("fox", "wolf"));
        if (i == 0) {
            const QString said = p.ui.asked.isEmpty() ? QString() : p.ui.asked.back().text;
            const bool same = p.saved(dir.path() + "/ours.htm") == contents(sedOut);
            std::printf("Replace All in %.1f MB: \"%s\"; output %s sed's\n",
                        static_cast<double>(html.size()) / 1e6, qPrintable(said),
                        same ? "equals" : "DIFFERS FROM");
        }
        undos.push_back(p.undo());
        if (i == 0) {
            const bool same = p.saved(dir.path() + "/undone.htm") == html;
            std::printf("Undo of it: the page %s\n", same ? "is back as it was" : "DIFFERS");
        }
        p.discard();
    }
    report("Replace All, 150,000 matches", replaces, median(sed), 3, "sed");
    std::vector<double> open;
    for (const Waited& w : opens) {
        open.push_back(w.caughtUp);
    }
    report("Undo of that Replace All", undos, median(open), 0.5, "open");
}

void noMatch(Program& p, const QTemporaryDir& dir) {
    const QString path = dir.path() + "/plain.htm";
    write(path, page(10 * 1024 * 1024, 0, "<p>end</p>"));
    std::vector<double> grep;
    std::vector<Waited> ours;
    for (int i = 0; i < kRuns; ++i) {
        grep.push_back(tool("grep", {"-c", "zebra", path}, dir.path() + "/grep.txt"));
        p.open(path);
        ours.push_back(p.replaceAll("zebra", "horse"));
        p.discard();
    }
    report("Replace All, no match, 10 MB", ours, median(grep), 2, "grep -c");
}

void findNext(Program& p, const QTemporaryDir& dir) {
    const QString path = dir.path() + "/needle.htm";
    write(path, page(10 * 1024 * 1024, 0, "<p>needle</p>"));
    p.main->do_open(path);
    p.main->search().do_find(false);
    Find_dialog& d = *p.main->search().find_dialog();
    d.Combo1->setEditText("needle");
    RichTextBox& rtb = *p.main->current_child()->RTB1;
    std::vector<double> caught, handler;
    for (int i = 0; i < 15; ++i) {
        rtb.setSelStart(0);
        catchUp(rtb);
        const Waited w =
            waited([&] { d.FindNext->click(); }, [&]() -> QAbstractScrollArea& { return rtb; });
        caught.push_back(w.caughtUp);
        handler.push_back(w.handler);
    }
    const bool found = rtb.selText() == QLatin1String("needle");
    std::printf("%-34s %8.1f ms (in handler %8.1f)  target < 50 ms  %s%s\n",
                "Find Next, top to end of 10 MB", median(caught), median(handler),
                median(caught) < 50 ? "met" : "MISSED", found ? "" : "  (NOT FOUND)");
    d.Cancel->click();
    p.discard();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList asked = app.arguments().mid(1);
    const auto wanted = [&](const char* name) {
        return asked.isEmpty() || asked.contains(QLatin1String(name));
    };
    QTemporaryDir dir;
    Program p;
    if (wanted("many")) {
        manyMatches(p, dir);
    }
    if (wanted("none")) {
        noMatch(p, dir);
    }
    if (wanted("next")) {
        findNext(p, dir);
    }
    return 0;
}
