#pragma once

#include "documents/Child.h"
#include "services/files/SettingsStore.h"
#include "shell/Main.h"
#include "support/ScriptedUi.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A main window on the offscreen platform with its own settings folder, a scripted Ui and a
// folder for the files a test opens and saves.
class MainFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/config");
        // No desktop around the tests: no registered HTML opener unless a test makes one.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + "/xdg-config"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/xdg-data"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.path() + "/xdg-dirs"));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.path() + "/xdg-config-dirs"));
        // Rescue copies of interrupted saves stay with the test.
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path() + "/xdg-state"));
    }

    void TearDown() override {
        if (main && !main->exited()) {
            // Leave without questions: discard every document.
            for (Child* doc : main->documents()) {
                doc->datachanged = false;
            }
            main->close();
        }
        main.reset();
    }

    // Starts the program the way a user does: window shown and activated.
    Main& start(const QStringList& commandLine = {}) { return startWith(ui, commandLine); }
    // The same with another Ui answering: Qt's real dialogs, say.
    Main& startWith(Ui& answers, const QStringList& commandLine = {}) {
        keepClassicMarkup();
        keepEditingAidsOff();
        store = std::make_unique<SettingsStore>();
        main = std::make_unique<Main>(answers, *store, commandLine);
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        return *main;
    }

    // The tests of the classic palettes and dialogs check their texts as they always were; a test
    // of today's markup stores "html5" first, or clears this to start as a first run does.
    bool classicMarkup = true;
    void keepClassicMarkup() {
        if (classicMarkup && !storedValue("markup").isValid()) {
            stored("markup", "classic");
        }
    }

    // The editing aids change what the tests of typing see: they start switched off unless a
    // test sets these (or stores its own values first). A first run's store stays empty, as a
    // first run is told by it.
    bool tagAids = false;
    bool viewAids = false;
    void keepEditingAidsOff() {
        if (QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tagsmith", "Tagsmith")
                .allKeys()
                .isEmpty()) {
            return;
        }
        for (const auto& [key, on] :
             {std::pair{"AutoCloseTags", tagAids}, std::pair{"MatchTags", tagAids},
              std::pair{"LineNumbers", viewAids}, std::pair{"Completion", viewAids}}) {
            if (!on && !storedValue(key).isValid()) {
                stored(key, "False");
            }
        }
    }

    // Writes a setting before start-up, as a previous run would have.
    void stored(const QString& key, const QString& value) {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Tagsmith", "Tagsmith");
        s.setValue("defaults/" + key, value);
    }
    QVariant storedValue(const QString& key) {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Tagsmith", "Tagsmith");
        return s.value("defaults/" + key);
    }

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    Child& doc() { return *main->current_child(); }
    RichTextBox& rtb() { return *doc().RTB1; }
    QString caption() { return doc().windowTitle(); }
    bool enabled(const QString& item) { return main->menu_item(item)->isEnabled(); }
    void trigger(const QString& item) { main->menu_item(item)->trigger(); }
    // Types text at the caret the way a keyboard does.
    void type(const QString& text) {
        rtb().setFocus();
        QTest::keyClicks(&rtb(), text);
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Main> main;
};
