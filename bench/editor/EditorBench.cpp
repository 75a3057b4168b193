// Measures the editor's speed and memory targets against a bare Qt reference taken in the same
// run. Prints one line per target with the figures and whether the target is met.
//
//   QT_QPA_PLATFORM=offscreen build/bench/editor/editor_bench

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
#include "documents/UndoController.h"
#include "services/files/SettingsStore.h"
#include "shell/Main.h"
#include "support/ScriptedUi.h"
#include "textcontrol/RichTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void report(const char* name, double value, double reference, double limit, const char* unit) {
    const double ratio = value / reference;
    std::printf("%-34s %10.2f %s  reference %10.2f %s  ratio %5.2f  target <= %.2f  %s\n", name,
                value, unit, reference, unit, ratio, limit, ratio <= limit ? "met" : "MISSED");
}

using Program = BenchProgram;

// The reference does the same work with bare Qt: read the file, decode it, set it into a shown
// plain text control, take the text back, encode it and write it through a new file renamed
// over the old one (QSaveFile, synced to disk first as Tagsmith's save does). The control is
// handed back so that, as with Tagsmith's document, its teardown is not counted.
// The time to an opened document, shown and drawn, and the time its save took, in ms.
struct OpenSave {
    double open = 0;
    double save = 0;
};

std::unique_ptr<QPlainTextEdit> bareOpenAndSave(const QString& path, QWidget& window,
                                                OpenSave& times) {
    std::unique_ptr<QPlainTextEdit> edit;
    times.open = timeMs([&] {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(in.readAll());
        in.close();
        edit = std::make_unique<QPlainTextEdit>(&window);
        edit->resize(window.size());
        edit->show();
        edit->setPlainText(text);
        catchUp(*edit);
    });
    times.save = timeMs([&] {
        const QByteArray bytes = edit->toPlainText().toUtf8();
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.flush();
        ::fsync(out.handle());
        out.commit();
    });
    return edit;
}

void openAndSave() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/big.htm";
    const QString barePath = dir.path() + "/bare.htm";
    const QByteArray html = rowsOfMarkup(6 * 1024 * 1024);
    for (const QString& name : {path, barePath}) {
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(html);
    }

    std::vector<double> ours, bare, oursOpen, bareOpen, oursSave, bareSave;
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("the reference window was not shown\n");
    }
    for (int i = 0; i < 7; ++i) {
        OpenSave b, o;
        const std::unique_ptr<QPlainTextEdit> shown = bareOpenAndSave(barePath, window, b);
        Program p;
        Main& m = p.start(false);
        o.open = timeMs([&] {
            m.do_open(path);
            catchUp(*m.current_child()->RTB1);
        });
        o.save = timeMs([&] { m.do_save(); });
        if (contents(path) != html) {
            std::printf("open and save changed the file!\n");
        }
        bare.push_back(b.open + b.save);
        ours.push_back(o.open + o.save);
        bareOpen.push_back(b.open);
        oursOpen.push_back(o.open);
        bareSave.push_back(b.save);
        oursSave.push_back(o.save);
    }
    report("open + save 6 MB", median(ours), median(bare), 1.1, "ms");
    std::printf("  of which open %.1f ms (reference %.1f), save %.1f ms (reference %.1f)\n",
                median(oursOpen), median(bareOpen), median(oursSave), median(bareSave));
}

void keystroke() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/huge.htm";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(rowsOfMarkup(10 * 1024 * 1024));
    f.close();
    // The same keys with the tag aids on and off, in the same run: in the first row's text and
    // in the name of the first "</title>" (each key renames its start tag too).
    struct Place {
        const char* name;
        int position;
        double ms[2];
    };
    // The text first: the keys in the name move what follows them.
    Place places[] = {{"in text", 70, {0, 0}}, {"in a tag's name", 30, {0, 0}}};
    for (const bool aids : {true, false}) {
        Program p;
        p.tagAids = aids;
        Main& m = p.start(false);
        const auto measure = [&](const char* how, int position) {
            RichTextBox& rtb = *m.current_child()->RTB1;
            rtb.setFocus();
            rtb.setSelStart(position);
            QApplication::processEvents();
            std::vector<double> times;
            for (int i = 0; i < 40; ++i) {
                times.push_back(timeMs([&] {
                    QTest::keyClick(&rtb, Qt::Key_A);
                    catchUp(rtb);
                }));
            }
            std::printf("keystroke near top of 10 MB (%s, at %d, tag aids %s): median %.3f ms  "
                        "target < 5 ms  %s\n",
                        how, position, aids ? "on" : "off", median(times),
                        median(times) < 5 ? "met" : "MISSED");
            return median(times);
        };
        m.do_open(path);
        for (Place& place : places) {
            place.ms[aids ? 0 : 1] = measure("opened from file", place.position);
        }
        const QString text = m.current_child()->RTB1->text();
        m.do_new(1);
        m.current_child()->RTB1->setPlainText(text);
        measure("text set in a new document", places[1].position);
    }
    for (const Place& place : places) {
        report((std::string("key near top of 10 MB, aids, ") + place.name).c_str(), place.ms[0],
               place.ms[1], 1.1, "ms");
    }
}

void undoMemory() {
    Program p;
    Main& m = p.start(true);
    RichTextBox& rtb = *m.current_child()->RTB1;
    rtb.setFileText(QString::fromUtf8(rowsOfMarkup(6 * 1024 * 1024)));
    std::vector<double> times;
    for (int i = 0; i < 32; ++i) {
        rtb.setSelStart(1000 + i * 5000);
        rtb.setSelLength(10);
        times.push_back(timeMs([&] { m.process_tag("<B>|</B>"); }));
    }
    const double held = static_cast<double>(m.undo_controller().history.undo_stack.heldChars());
    const double text = static_cast<double>(rtb.length());
    std::printf("undo history after 32 insertions:  %.0f chars for a %.0f-char text = %.3f "
                "copies  target < 2  %s  (median insertion %.1f ms)\n",
                held, text, held / text, held / text < 2 ? "met" : "MISSED", median(times));
}

// One start-up in a process of its own, the way a user starts the program: the whole process
// from exec to a shown, active main window with its blank document.
// The probe leaves as soon as the window is up and drawn, so tearing down is not counted.
[[noreturn]] void startupProbe(const QString& which) {
    bool shown = false;
    if (which == QLatin1String("bare")) {
        auto* w = new QMainWindow;
        auto* edit = new QPlainTextEdit;
        w->setCentralWidget(edit);
        w->show();
        w->activateWindow();
        shown = QTest::qWaitForWindowActive(w);
        catchUp(*edit);
    } else {
        // A first run: the parent gives the probe an empty settings folder.
        HeapPolicy::keepLargeBuffers();
        auto* ui = new ScriptedUi;
        auto* store = new SettingsStore;
        auto* m = new Main(*ui, *store);
        m->show();
        m->activateWindow();
        shown = QTest::qWaitForWindowActive(m) && m->files_open == 1;
        if (shown) {
            catchUp(*m->current_child()->RTB1);
        }
    }
    std::fflush(stdout);
    std::_Exit(shown ? 0 : 1);
}

void startup(const QString& self) {
    std::vector<double> ours, bare;
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const auto run = [&](const char* which) {
        return timeMs([&] {
            QProcess probe;
            probe.setProcessEnvironment(env);
            probe.start(self, {QStringLiteral("--startup"), QString::fromLatin1(which)});
            probe.waitForFinished();
            if (probe.exitCode() != 0) {
                std::printf("the %s start-up probe failed\n", which);
            }
        });
    };
    for (int i = 0; i < 25; ++i) {
        bare.push_back(run("bare"));
        ours.push_back(run("ours"));
    }
    report("start-up to a blank document", median(ours), median(bare), 1.2, "ms");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--startup") {
        startupProbe(QString::fromLocal8Bit(argv[2]));
    }
    // With names (open, keys, undo, start), only those measurements run.
    const QStringList only = QCoreApplication::arguments().mid(1);
    const auto wanted = [&](const char* name) {
        return only.isEmpty() || only.contains(QLatin1String(name));
    };
    if (wanted("open")) {
        openAndSave();
    }
    if (wanted("keys")) {
        keystroke();
    }
    if (wanted("undo")) {
        undoMemory();
    }
    if (wanted("start")) {
        startup(QCoreApplication::applicationFilePath());
    }
    return 0;
}
