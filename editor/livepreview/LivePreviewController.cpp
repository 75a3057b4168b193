/*
 * Ties the editor's documents to the live preview's server. Making a document live registers its
 * page under a token, and live_ remembers that token for every later call. Typing in a watched
 * document restarts that document's timer; when it runs out, each live page the document belongs
 * to is told to reload or to put a sheet in again. The server in turn asks back for the text of
 * pages and of files with unsaved changes. The menu items and the status bar panel are redrawn
 * from this state by show_state.
 */
#include "livepreview/LivePreviewController.h"

#include "documents/Child.h"
#include "services/dialogs/Ui.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QStatusBar>
#include <tuple>

namespace {

const QString kPauseKey = QStringLiteral("LivePreviewPause");

// The canonical path of doc's file, or "" for a document never saved.
QString canonicalFile(const Child* doc) {
    // Also empty when the file is no longer on disk, so an empty result must be taken as no match.
    return doc->noname ? QString() : QFileInfo(doc->filename).canonicalFilePath();
}

} // namespace

LivePreviewController::LivePreviewController(Host& host, QObject* parent)
    : QObject(parent), host_(host), server_(this) {
    // The server asks here before it reads a file from disk, so unsaved changes in a sheet or
    // script reach the browser too.
    server_.setOpenText([this](const QString& path) { return open_text(path); });
    connect(&server_, &LiveServer::streamsChanged, this, &LivePreviewController::show_state);
    // triggered comes from the user's choice and not from setChecked, so show_state can set the
    // check mark without coming back into set_live.
    connect(host_.menu_item(MenuItem::LivePreview), &QAction::triggered, this,
            &LivePreviewController::set_live);
    connect(host_.menu_item(MenuItem::CopyLiveAddress), &QAction::triggered, this,
            &LivePreviewController::copy_address);
    // With another kind of window there is no panel, and panel_ stays null; show_state allows for
    // that.
    if (auto* window = qobject_cast<QMainWindow*>(host_.window())) {
        panel_ = new QLabel(window->statusBar());
        panel_->setObjectName(QStringLiteral("StatusBar1_live"));
        panel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        window->statusBar()->addPermanentWidget(panel_);
    }
    show_state();
}

void LivePreviewController::read_settings(const SettingsStore& s) {
    // A negative setting counts as 0. A new value takes effect the next time a timer is started.
    pause_ms_ = std::max(0, static_cast<int>(s.readInt32(kPauseKey, 150)));
}

void LivePreviewController::write_settings(SettingsStore& s) const {
    s.writeInt(kPauseKey, pause_ms_);
}

void LivePreviewController::set_live(bool on) {
    Child* doc = host_.current_child();
    // Choosing a checkable item has already flipped its mark, so even when there is nothing to do
    // show_state has to put it right.
    if (!doc || on == is_live(doc)) {
        show_state();
        return;
    }
    if (!on) {
        stop_live(doc);
        show_state();
        return;
    }
    // Returns at once with no error when the server already listens, so a second live document
    // shares the port of the first.
    const QString error = server_.start();
    if (!error.isEmpty()) {
        host_.ui().message(QStringLiteral("Unable to start Live Preview:\n") + error,
                           QStringLiteral("Live Preview"), Ui::Icon::Critical, Ui::Buttons::Ok);
        show_state();
        return;
    }
    watch(doc);
    // The server keeps the text callback as long as the page, so it holds a guarded pointer: once
    // the document is gone it gives empty text instead of reading freed memory.
    const QPointer<Child> guard(doc);
    Live live;
    std::tie(live.folder, live.fileName) = place(doc);
    live.token = server_.addPage({live.folder, live.fileName,
                                  [guard] { return guard ? guard->RTB1->fileText() : QString(); }});
    live_.insert(doc, live);
    // url is empty unless the server listens and knows the token, so start and addPage must come
    // first.
    host_.open_in_browser(server_.url(live.token));
    show_state();
}

// The empty folder of a document never saved also tells the server that the page has no
// neighbouring files: requests for them get 404.
std::pair<QString, QString> LivePreviewController::place(const Child* doc) {
    // A document never saved is a page all the same: the browser takes it for one by its name.
    if (doc->noname) {
        return {QString(), QFileInfo(doc->filename).fileName() + QStringLiteral(".html")};
    }
    return {doc->pathname, QFileInfo(doc->filename).fileName()};
}

void LivePreviewController::maybe_moved(Child* doc) {
    const auto it = live_.find(doc);
    if (it == live_.end()) {
        return;
    }
    const auto [folder, fileName] = place(doc);
    // The caption can change for other reasons than a new name, and browsers should move only when
    // the place differs. The token stays, so after a save of a.html as b.html just the last part
    // of the address changes.
    if (folder != it->folder || fileName != it->fileName) {
        it->folder = folder;
        it->fileName = fileName;
        server_.movePage(it->token, folder, fileName);
        show_state();
    }
}

// Leaves the menu and panel to the caller, since it also runs while a document is being destroyed.
void LivePreviewController::stop_live(Child* doc) {
    const auto it = live_.find(doc);
    if (it == live_.end()) {
        return;
    }
    // Dropping the page's streams can emit streamsChanged and so run show_state while live_ still
    // holds doc. That only reads live_, so the iterator stays valid for the erase.
    server_.removePage(it->token);
    live_.erase(it);
    // Nothing is served while no document is live.
    if (live_.isEmpty()) {
        server_.stop();
    }
}

// The cast only fits the key's type; doc is looked up, not changed. A null doc is simply not
// found.
QString LivePreviewController::address(const Child* doc) const {
    const auto it = live_.constFind(const_cast<Child*>(doc));
    return it == live_.cend() ? QString() : server_.url(it->token);
}

void LivePreviewController::copy_address() {
    const QString url = address(host_.current_child());
    if (!url.isEmpty()) {
        QGuiApplication::clipboard()->setText(url);
    }
}

void LivePreviewController::current_document_changed() {
    if (Child* doc = host_.current_child()) {
        // Documents are watched once they have been current, live or not, because a sheet or
        // script may belong to another document's live page.
        watch(doc);
    }
    show_state();
}

void LivePreviewController::watch(Child* doc) {
    // A second round of connections would leave a second timer behind and run each handler twice
    // per change.
    if (watched_.contains(doc)) {
        return;
    }
    watched_.insert(doc);
    auto* pause = new QTimer(this);
    pause->setSingleShot(true);
    pauses_.insert(doc, pause);
    connect(pause, &QTimer::timeout, this, [this, doc] { paused(doc); });
    connect(doc->RTB1, &QPlainTextEdit::textChanged, this, [this, doc] { text_changed(doc); });
    // A save under another name gives the document a new caption.
    connect(doc, &QWidget::windowTitleChanged, this, [this, doc] { maybe_moved(doc); });
    // By the time destroyed is emitted the Child part of the object is gone, so doc serves here
    // only as a key and must not be dereferenced. Deleting the timer keeps a pending pause from
    // calling paused with it.
    connect(doc, &QObject::destroyed, this, [this, doc] {
        watched_.remove(doc);
        delete pauses_.take(doc);
        // The shell tells of the new current document; the window and its menus may be
        // going meanwhile, so the browsers leaving are not shown.
        const QSignalBlocker quiet(server_);
        stop_live(doc);
    });
}

void LivePreviewController::text_changed(Child* doc) {
    if (live_.isEmpty()) {
        return;
    }
    QTimer* pause = pauses_.value(doc);
    // Starting a running timer begins the wait again: with a pause of 150 ms, changes at 0, 100
    // and 200 ms give one call at about 350 ms.
    pause->start(pause_ms_);
}

QString LivePreviewController::below(const Child* page, const Child* doc) const {
    const QString file = canonicalFile(doc);
    const QString folder = page->noname ? QString() : QFileInfo(page->pathname).canonicalFilePath();
    if (file.isEmpty() || folder.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
        return {};
    }
    return file.mid(folder.size() + 1);
}

void LivePreviewController::paused(Child* doc) {
    const bool sheet =
        QFileInfo(doc->filename).suffix().compare(QLatin1String("css"), Qt::CaseInsensitive) == 0;
    for (auto it = live_.cbegin(); it != live_.cend(); ++it) {
        // The document's own page always reloads, even if the document is a style sheet.
        if (it.key() == doc) {
            server_.sendReload(it->token);
            continue;
        }
        const QString relative = below(it.key(), doc);
        if (relative.isEmpty()) {
            continue;
        }
        // A style sheet is put in again without a reload; any other file of the page's folder
        // (a script, a picture's page, a frame) may be anywhere in it, so the page reloads.
        if (sheet) {
            server_.sendSheet(it->token, relative);
        } else {
            server_.sendReload(it->token);
        }
    }
}

std::optional<QString> LivePreviewController::open_text(const QString& path) const {
    for (Child* doc : host_.documents()) {
        // Unchanged documents are left to the disk. A changed document that is now empty still
        // returns a text, an empty one, which the server sends; only nullopt makes it read the
        // file.
        if (doc->datachanged && canonicalFile(doc) == path) {
            return doc->RTB1->fileText();
        }
    }
    return std::nullopt;
}

void LivePreviewController::show_state() {
    Child* doc = host_.current_child();
    const bool live = doc && is_live(doc);
    QAction* item = host_.menu_item(MenuItem::LivePreview);
    item->setChecked(live);
    host_.menu_item(MenuItem::CopyLiveAddress)->setEnabled(live);
    if (!panel_) {
        return;
    }
    if (!live) {
        panel_->clear();
        panel_->setVisible(false);
        return;
    }
    // Counts open event streams, so it is 0 until a browser has loaded the page and connected;
    // streamsChanged brings the panel up to date afterwards.
    const int browsers = server_.streams(live_.value(doc).token);
    panel_->setText(
        QStringLiteral("Live: %1 (%2 %3)")
            .arg(address(doc))
            .arg(browsers)
            .arg(browsers == 1 ? QStringLiteral("browser") : QStringLiteral("browsers")));
    panel_->setVisible(true);
}
