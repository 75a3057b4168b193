/*
 * Connects the browser menu items and shows the current document in the selected browser.
 * do_preview checks the slot, deletes the previous page, writes a new one, hides the toolbars and
 * starts the program. browser.preview_file names the page to delete next time, and restore_me
 * records that the toolbars are hidden, so that a failed start can bring them back.
 */
#include "documents/Child.h"
#include "platform/DetachedProcess.h"
#include "platform/FileCodec.h"
#include "platform/HtmlOpener.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "preview/PreviewPage.h"
#include "shell/Main.h"

#include <QAction>
#include <QDir>
#include <QFile>

QString Main::get_default_browser() const {
    const std::optional<HtmlOpener> opener = HtmlOpener::registered();
    return opener ? opener->program() : QString();
}

void Main::build_preview_items() {
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        connect(menu_item(QStringLiteral("Setup_Browser(%1)").arg(i)), &QAction::triggered, this,
                [this, i] { setup_browser(i); });
        connect(menu_item(QStringLiteral("Sel_browser(%1)").arg(i)), &QAction::triggered, this,
                [this, i] { sel_browser(i); });
    }
    connect(menu_item(QStringLiteral("LaunchBrowser")), &QAction::triggered, this,
            &Main::do_preview);
}

QString Main::pick_executable(const QString& title, const QString& current) {
    const QString chosen = locate_file(title, PreviewPage::program_filter(), current, 0);
    // An empty choice keeps the program the slot already had.
    return chosen.isEmpty() ? current : chosen;
}

void Main::setup_browser(int index) {
    // Slots count from 0 but the title counts from 1: slot 0 asks for "Select Browser 1".
    browser.browsers[index] = pick_executable(
        QStringLiteral("Select Browser ") + QString::number(index + 1), browser.browsers[index]);
}

void Main::sel_browser(int index) {
    // The old mark goes before browseridx changes, because the item's name is built from it.
    // Choosing the same slot again clears the mark and sets it back.
    menu_item(QStringLiteral("Sel_browser(%1)").arg(browser.browseridx))->setChecked(false);
    browser.browseridx = index;
    menu_item(QStringLiteral("Sel_browser(%1)").arg(index))->setChecked(true);
    // If this choice is cancelled too, the slot stays empty and do_preview asks again.
    if (browser.browsers[index].isEmpty()) {
        setup_browser(index);
    }
    do_preview();
}

void Main::do_preview() {
    const int slot = browser.browseridx;
    // Stays empty when the slot is usable, so the Cancel test below can only succeed after the
    // question was asked.
    std::optional<Ui::Answer> answer;
    if (!PreviewPage::usable(browser.browsers[slot])) {
        answer = ui_.message(QStringLiteral("Tagsmith has been unable to locate a browser.\n"
                                            "Please select a browser for previewing your Web page"),
                             QStringLiteral("No Browser Selected"), Ui::Icon::Warning,
                             Ui::Buttons::OkCancel);
        if (answer == Ui::Answer::Ok) {
            setup_browser(slot);
        }
    }
    if (answer == Ui::Answer::Cancel) {
        return;
    }
    // Read only now, since setup_browser may have just filled the slot; it is checked again
    // because the chooser can leave it unchanged.
    const QString program = browser.browsers[slot];
    if (!PreviewPage::usable(program)) {
        ui_.message(QStringLiteral("No Browser Selected"), QStringLiteral("Preview Error"),
                    Ui::Icon::Critical, Ui::Buttons::Ok);
        return;
    }
    Child* doc = current_child();
    if (files_open <= 0 || !doc) {
        return;
    }
    // Removing the old page before writing frees its number: in the same folder, ~temp0.htm can be
    // used again instead of moving on to ~temp1.htm.
    if (!browser.preview_file.isEmpty()) {
        QFile::remove(browser.preview_file);
        browser.preview_file.clear();
    }
    // The page is the bytes a save would write, so the browser shows what will be published.
    const QString text = doc->RTB1->fileText();
    std::optional<QByteArray> bytes = FileCodec::encode(text, doc->encoding);
    if (!bytes) {
        // When the document's own encoding yields no bytes, the page is written as UTF-8.
        bytes = FileCodec::encode(text, Encoding::Utf8);
    }
    // A document without a folder is previewed from the current directory.
    const QString folder = doc->pathname.isEmpty() ? QDir::currentPath() : doc->pathname;
    const PreviewPage::Result page = PreviewPage::write(folder, bytes.value_or(QByteArray()));
    if (!page.error.isEmpty()) {
        ui_.message(QStringLiteral("Unable to write the preview page ") + page.path +
                        QStringLiteral(":\n") + page.error,
                    QStringLiteral("Preview Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
        return;
    }
    hide_the_toolbars();
    // Set before the start, so that browser_failed finds it whether the failure is reported at
    // once or later.
    restore_me = 1;
    DetachedProcess::Command command = PreviewPage::command(program, page.path);
    command.workingFolder = folder;
    // A browser that gives up after the preview has returned is told about then; its page stays
    // the preview file, deleted by the next preview or at shutdown as usual.
    const QString error = DetachedProcess::start(
        command, this, PreviewPage::kGivesUpWithin,
        [this, program](const QString& reason) { browser_failed(program, reason); });
    if (!error.isEmpty()) {
        // Nobody will look at the page: it goes.
        QFile::remove(page.path);
        browser_failed(program, error);
        return;
    }
    browser.preview_file = page.path;
}

// Reached directly from do_preview or later through the start's callback. Clearing restore_me
// keeps a second report from floating the toolbars again.
void Main::browser_failed(const QString& program, const QString& reason) {
    if (restore_me != 0) {
        float_the_toolbars();
        restore_me = 0;
    }
    ui_.message(QStringLiteral("Unable to start the browser ") + program + QStringLiteral(":\n") +
                    reason,
                QStringLiteral("Preview Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
}
