#pragma once

#include "CaughtUp.h"
#include "documents/Child.h"
#include "services/desktop/HeapPolicy.h"
#include "services/files/SettingsStore.h"
#include "shell/Main.h"
#include "support/ScriptedUi.h"
#include "textcontrol/RichTextBox.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

// Tagsmith as a benchmark starts it: the heap as the program sets it, its own settings in a fresh
// folder, dialogs answered by the scripted Ui, the main window shown and active as a user would
// have it.
struct BenchProgram {
    QTemporaryDir dir;
    ScriptedUi ui;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Main> main;

    // The tag aids (Setup > Close Tags and Match Tags), on as at a first run unless cleared.
    bool tagAids = true;

    // Starts the program, with a blank document or none, syntax colouring on or off, and the
    // line numbers and the completion list on or off.
    Main& start(bool blank, bool colouring = true, bool viewAids = true) {
        HeapPolicy::keepLargeBuffers();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path() + "/state"));
        {
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Tagsmith", "Tagsmith");
            s.setValue("defaults/NewDocAtStartup", blank ? "True" : "False");
            s.setValue("defaults/SyntaxColouring", colouring ? "True" : "False");
            for (const char* key : {"defaults/AutoCloseTags", "defaults/MatchTags"}) {
                s.setValue(key, tagAids ? "True" : "False");
            }
            s.setValue("defaults/LineNumbers", viewAids ? "True" : "False");
            s.setValue("defaults/Completion", viewAids ? "True" : "False");
        }
        store = std::make_unique<SettingsStore>();
        main = std::make_unique<Main>(ui, *store);
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get())) {
            std::printf("the main window did not become active\n");
        }
        return *main;
    }

    // Opens the page in the started program and puts the caret at its end, as a user going there
    // with Ctrl+End, once the window has caught up.
    RichTextBox& openAtTheEnd(const QString& path) {
        main->do_open(path);
        RichTextBox& rtb = *main->current_child()->RTB1;
        rtb.setFocus();
        QTest::keyClick(&rtb, Qt::Key_End, Qt::ControlModifier);
        catchUp(rtb);
        return rtb;
    }
};
