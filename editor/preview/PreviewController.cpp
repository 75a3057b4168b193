/*
 * Keeps six browser choices in step with their menu items and their settings keys, and shows the
 * current document, or an address, in the selected one. A preview goes from finding a usable slot,
 * through encoding the editor's text and writing a page, to starting a detached process; a failed
 * write or start ends it with a message. The state carried between calls is the slots with the
 * selected index, the page that the next preview deletes, and the folder for pages without
 * relative references. The destructor drops only that folder, so remove_preview_file() has to run
 * at shutdown for a page written beside a document.
 */
#include "PreviewController.h"

#include "documents/Child.h"
#include "preview/PreviewPage.h"
#include "preview/RelativeReferences.h"
#include "services/desktop/DetachedProcess.h"
#include "services/desktop/HtmlOpener.h"
#include "services/dialogs/Ui.h"
#include "services/files/FileCodec.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

// The menu items must exist before this runs. Each lambda takes i by value, so an item keeps its
// own slot number after the loop has ended, and passing this as the context ends the connections
// with the controller.
PreviewController::PreviewController(Host& host, QObject* parent) : QObject(parent), host_(host) {
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        connect(host_.menu_item(MenuItem::Setup_Browser(i)), &QAction::triggered, this,
                [this, i] { setup_browser(i); });
        connect(host_.menu_item(MenuItem::Sel_browser(i)), &QAction::triggered, this,
                [this, i] { sel_browser(i); });
    }
    connect(host_.menu_item(MenuItem::LaunchBrowser), &QAction::triggered, this,
            &PreviewController::do_preview);
}

void PreviewController::read_settings(const SettingsStore& s) {
    browser.browseridx = s.readInt32(QStringLiteral("browseridx"), 0);
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        browser.browsers[i] = s.readText(QStringLiteral("browser") + QString::number(i), {});
    }
    // The index goes straight into the slot array later on, so a stored value such as 6 or -1
    // becomes 0 before its first use.
    if (browser.browseridx < 0 || browser.browseridx >= BrowserSlots::kSlots) {
        browser.browseridx = 0;
    }
    // The desktop's browser is asked for only when all six slots are empty. One filled slot, even
    // an unselected one, prevents that, and the selected slot may then stay empty until it is
    // used.
    if (std::all_of(browser.browsers.cbegin(), browser.browsers.cend(),
                    [](const QString& b) { return b.isEmpty(); })) {
        browser.browseridx = 0;
        browser.browsers[0] = get_default_browser();
    }
    // The check mark and the names come last, because both steps above can still change the index
    // and the first slot.
    check_slot(browser.browseridx, true);
    show_slot_names();
}

// Defined here and not in the header, where QTemporaryDir is only declared: the unique_ptr needs
// the full type to delete it.
PreviewController::~PreviewController() = default;

// Has to run after every change to a slot, since the menu texts are copies. Slot 0 with a browser
// named "A&B" reads "Browser &1: A&&B", so the digit is the key; an empty slot reads just "Browser
// &1".
void PreviewController::show_slot_names() {
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        const QString name = PreviewPage::name(browser.browsers[i]);
        // "&" in a name is shown, not taken for the item's key.
        const QString text =
            QStringLiteral("Browser &%1").arg(i + 1) +
            (name.isEmpty() ? QString()
                            : QStringLiteral(": ") +
                                  QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        host_.menu_item(MenuItem::Setup_Browser(i))->setText(text);
        host_.menu_item(MenuItem::Sel_browser(i))->setText(text);
    }
}

// The keys run from browser0 to browser5 and must match those in read_settings(). Empty slots are
// written too, so that a cleared one does not come back with its old value.
void PreviewController::write_settings(SettingsStore& s) const {
    s.writeInt(QStringLiteral("browseridx"), browser.browseridx);
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        s.writeText(QStringLiteral("browser") + QString::number(i), browser.browsers[i]);
    }
}

// Deletes the recorded page by name, which is what removes one written beside a document; dropping
// private_ then removes the private folder with its contents. Calling it again, or before any
// preview, does nothing.
void PreviewController::remove_preview_file() {
    if (!browser.preview_file.isEmpty()) {
        QFile::remove(browser.preview_file);
        browser.preview_file.clear();
    }
    private_.reset();
}

QString PreviewController::private_folder() {
    if (!private_) {
        // The runtime folder is the user's alone and goes with the session; the temporary
        // folder serves where there is none.
        QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (base.isEmpty() || !QFileInfo(base).isDir()) {
            base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        }
        private_ =
            std::make_unique<QTemporaryDir>(base + QStringLiteral("/tagsmith-preview-XXXXXX"));
    }
    // A folder that could not be made gives "", and do_preview() then writes beside the document.
    // The failed object stays until remove_preview_file() resets it, so the next preview tries
    // afresh.
    return private_->isValid() ? private_->path() : QString();
}

// Gives the program's path and not its desktop entry. PreviewPage recognises such a slot later by
// comparing it with the registered opener's program.
QString PreviewController::get_default_browser() {
    const std::optional<HtmlOpener> opener = HtmlOpener::registered();
    return opener ? opener->program() : QString();
}

void PreviewController::check_slot(int index, bool checked) {
    host_.menu_item(MenuItem::Sel_browser(index))->setChecked(checked);
}

// An empty answer from the chooser gives back current, so callers can assign the result without
// losing the slot's browser.
QString PreviewController::pick_executable(const QString& title, const QString& current) {
    const QString chosen = host_.locate_file(title, PreviewPage::program_filter(), current, 0);
    return chosen.isEmpty() ? current : chosen;
}

void PreviewController::setup_browser(int index) {
    const QString title = QStringLiteral("Select Browser ") + QString::number(index + 1);
    const QList<HtmlOpener> installed = HtmlOpener::browsers();
    if (installed.isEmpty()) {
        browser.browsers[index] = pick_executable(title, browser.browsers[index]);
        show_slot_names();
        return;
    }
    // The installed browsers by name, and any other program by the chooser.
    QMenu menu(title, host_.window());
    for (const HtmlOpener& opener : installed) {
        // An entry may give its icon as a file path or as a theme name; only an absolute path is
        // loaded as a file.
        const QIcon icon = QFileInfo(opener.icon()).isAbsolute() ? QIcon(opener.icon())
                                                                 : QIcon::fromTheme(opener.icon());
        QAction* item = menu.addAction(
            icon, QString(opener.name()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setObjectName(QFileInfo(opener.location()).fileName());
        // The slot later receives this location, not the program's path, so that the browser is
        // started the way its entry says.
        item->setData(opener.location());
        item->setCheckable(true);
        item->setChecked(opener.location() == browser.browsers[index]);
    }
    menu.addSeparator();
    QAction* other = menu.addAction(QStringLiteral("&Other Program..."));
    other->setObjectName(QStringLiteral("OtherProgram"));
    // The actions belong to the local menu, so chosen is good only until this method returns. A
    // null result means nothing was picked and leaves the slot as it was.
    const QAction* chosen = host_.ui().popupMenu(menu);
    if (chosen == other) {
        browser.browsers[index] = pick_executable(title, browser.browsers[index]);
    } else if (chosen) {
        browser.browsers[index] = chosen->data().toString();
    }
    show_slot_names();
}

void PreviewController::sel_browser(int index) {
    // The old mark goes before the new one is set. In the other order, choosing the slot that is
    // already current would leave it without a mark.
    check_slot(browser.browseridx, false);
    browser.browseridx = index;
    check_slot(index, true);
    // An empty slot is offered for setting up first. If the user picks nothing, do_preview() still
    // runs and asks with its own message.
    if (browser.browsers[index].isEmpty()) {
        setup_browser(index);
    }
    do_preview();
}

void PreviewController::do_preview() {
    Ui& ui = host_.ui();
    const int slot = browser.browseridx;
    std::optional<Ui::Answer> answer;
    // The slot is tested at each preview and not just when it is set, because the program may have
    // been removed since.
    if (!PreviewPage::usable(browser.browsers[slot])) {
        answer = ui.message(QStringLiteral("Tagsmith has been unable to locate a browser.\n"
                                           "Please select a browser for previewing your Web page"),
                            QStringLiteral("No Browser Selected"), Ui::Icon::Warning,
                            Ui::Buttons::OkCancel);
        if (answer == Ui::Answer::Ok) {
            setup_browser(slot);
        }
    }
    // With a usable slot no question was asked and answer is empty, which never equals Cancel, so
    // the preview goes on.
    if (answer == Ui::Answer::Cancel) {
        return;
    }
    // Read only now, since setup_browser() may have changed the slot. The second test catches a
    // user who answered OK but chose nothing that can run.
    const QString program = browser.browsers[slot];
    if (!PreviewPage::usable(program)) {
        ui.message(QStringLiteral("No Browser Selected"), QStringLiteral("Preview Error"),
                   Ui::Icon::Critical, Ui::Buttons::Ok);
        return;
    }
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    // The old page goes before the new one is written, which frees its name: a folder where
    // ~temp0.htm was the preview gets ~temp0.htm again instead of a growing row of pages. The
    // returns above come earlier and leave the old page in place.
    remove_preview_file();
    // The page is the bytes a save would write, so the browser shows what will be published.
    const QString text = doc->RTB1->fileText();
    std::optional<QByteArray> bytes = FileCodec::encode(text, doc->encoding);
    // Text that the document's own encoding cannot hold is previewed as UTF-8, so the preview does
    // not stop there.
    if (!bytes) {
        bytes = FileCodec::encode(text, Encoding::Utf8);
    }
    // A document without a folder uses the current directory, both for a page that must lie beside
    // it and as the browser's working folder.
    const QString folder = doc->pathname.isEmpty() ? QDir::currentPath() : doc->pathname;
    // A page that refers to nothing by a relative address shows the same from anywhere: its
    // copy goes into a folder of our own and the site's folder stays as it is.
    const QString own = RelativeReferences::hasRelative(text) ? QString() : private_folder();
    // An empty own means either that the page has relative references or that no private folder
    // could be made; both cases write to the document's folder.
    const PreviewPage::Result page =
        PreviewPage::write(own.isEmpty() ? folder : own, bytes.value_or(QByteArray()));
    if (!page.error.isEmpty()) {
        ui.message(QStringLiteral("Unable to write the preview page ") + page.path +
                       QStringLiteral(":\n") + page.error,
                   QStringLiteral("Preview Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
        return;
    }
    host_.sendPalettesAway();
    DetachedProcess::Command command = PreviewPage::command(program, page.path);
    // The browser works in the document's folder even when the page itself lies in the private
    // one.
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
    // Recorded only after a successful start. The failure branch above has to delete the page
    // itself, because remove_preview_file() would not know of it.
    browser.preview_file = page.path;
}

// A live address leaves no page behind, so preview_file stays untouched. The slot's browser comes
// first and the desktop's opener second; the url is passed both as file and as address, for
// entries that ask for either.
void PreviewController::open_url(const QString& url) {
    const QString program = browser.browsers[browser.browseridx];
    const std::optional<HtmlOpener> opener = HtmlOpener::registered();
    DetachedProcess::Command command;
    if (PreviewPage::usable(program)) {
        command = PreviewPage::commandFor(program, url, url);
    } else if (opener) {
        command = opener->command(url, url);
    } else {
        host_.ui().message(QStringLiteral("Tagsmith has been unable to locate a browser.\n"
                                          "Please select a browser for previewing your Web page"),
                           QStringLiteral("No Browser Selected"), Ui::Icon::Warning,
                           Ui::Buttons::Ok);
        return;
    }
    // The callback may run after this method has returned, so it holds its own copy of the
    // program's name. That name comes from the command, which may be the desktop's browser and not
    // the slot's.
    const QString error =
        DetachedProcess::start(command, this, PreviewPage::kGivesUpWithin,
                               [this, program = command.program](const QString& reason) {
                                   browser_failed(program, reason);
                               });
    if (!error.isEmpty()) {
        browser_failed(command.program, error);
    }
}

// Reached in two ways: directly, when the start itself fails, and from the callback, when the
// browser gives up soon afterwards.
void PreviewController::browser_failed(const QString& program, const QString& reason) {
    host_.bringPalettesBack();
    host_.ui().message(QStringLiteral("Unable to start the browser ") + program +
                           QStringLiteral(":\n") + reason,
                       QStringLiteral("Preview Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
}
