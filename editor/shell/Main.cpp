#include "Main.h"

#include "aids/TagAidsController.h"
#include "aids/ViewAidsController.h"
#include "checks/ChecksController.h"
#include "conversions/ConversionsController.h"
#include "documents/Child.h"
#include "documents/DocumentsController.h"
#include "documents/InterruptedSaves.h"
#include "documents/UndoController.h"
#include "generators/GeneratorsController.h"
#include "livepreview/LivePreviewController.h"
#include "longrun/LongRun.h"
#include "preview/PreviewController.h"
#include "search/SearchController.h"
#include "services/dialogs/ButtonMnemonics.h"
#include "services/windows/SubWindowAccessible.h"
#include "shell/ImageList.h"
#include "shell/MainPlace.h"
#include "shell/MenuNames.h"
#include "sitetools/SiteToolsController.h"
#include "tags/TagsController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWindow>

Main::Main(Ui& ui, SettingsStore& settings, const QStringList& commandLine, QWidget* parent)
    : QMainWindow(parent), ui_(ui), settings_(settings), mdi_(new QMdiArea(this)),
      long_run_(new LongRun(this)) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Tagsmith"));
    setWindowIcon(ImageList::programIcon());
    setCentralWidget(mdi_);
    SubWindowAccessible::install();
    // Owned by the window, and installed for as long as it lives.
    new ButtonMnemonics(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    build_menus();
    preview_ = new PreviewController(*this, this);
    documents_controller_ = new DocumentsController(*this, this);
    undo_controller_ = new UndoController(*this, this);
    build_toolbar();
    build_status_bar();
    tags_ = new TagsController(*this, this);
    generators_ = new GeneratorsController(*this, this);
    checks_ = new ChecksController(*this, this);
    live_preview_ = new LivePreviewController(*this, this);
    tag_aids_ = new TagAidsController(*this, this);
    view_aids_ = new ViewAidsController(*this, this);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (auto* child = sub ? qobject_cast<Child*>(sub->widget()) : nullptr) {
            child->on_activate();
        }
    });

    files_open = 0;
    restore_me = 0;
    current_form = this;
    read_settings();
    menu_item(MenuItem::Set_Undo)->setChecked(undo_controller_->undo_ok);
    mdi_->setBackground(QWidget::palette().base());
    if (!restore_window_place()) {
        fit_to_frame();
    }
    search_ = new SearchController(*this, this);
    sitetools_ = new SiteToolsController(*this, this);
    conversions_ = new ConversionsController(*this, this);
    // Before any file is opened, so that a file given back is opened with its restored text.
    InterruptedSaves::offer(ui_);
    for (const QString& name : commandLine) {
        open_pattern(name);
    }
    show_recent();
    tags_->define_tabs(false);
}

Main::~Main() = default;

Child* Main::current_child() const {
    return current_form == this ? nullptr : qobject_cast<Child*>(current_form);
}

void Main::fit_to_frame() {
    // The first place is the frame's: the inner area is what is left inside the frame. The
    // frame is known only once the window is shown (under a window manager, once it has been
    // framed), so this runs again whenever the frame changes, until the user sizes the window.
    // (The old designed size, 12420 x 7272 twips or about 830 x 480 pixels, left most of
    // today's screens empty and the first document a small window in a corner of it.)
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    fitted_frame_ = frame;
    designed_frame_ = MainPlace::first(QGuiApplication::primaryScreen()->availableGeometry(),
                                       sizeHint().width() + frame.left() + frame.right());
    move(designed_frame_.topLeft());
    resize(designed_frame_.size().shrunkBy(frame));
}

bool Main::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !closing_) {
        on_activate();
    }
    if (!designed_frame_.isNull() && windowHandle() &&
        (e->type() == QEvent::Show || e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
        if (size() != designed_frame_.size().shrunkBy(fitted_frame_)) {
            designed_frame_ = QRect(); // sized by the user: the window is theirs now
        } else if (windowHandle()->frameMargins() != fitted_frame_) {
            fit_to_frame();
        }
    }
    return QMainWindow::event(e);
}

void Main::on_activate() {
    if (files_open == 0 && new_doc_at_startup) {
        do_new(1);
    } else if (current_child()) {
        // A document opened before the window was first shown had its caption put into a
        // title nobody could see yet; the title is made again from it now.
        do_status(1);
    }
}

void Main::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            hide_the_toolbars();
        } else {
            float_the_toolbars();
        }
    }
}

void Main::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (!isMinimized()) {
        float_the_toolbars();
    }
}

void Main::closeEvent(QCloseEvent* e) {
    closing_ = true;
    hide_the_toolbars();
    const QList<Child*> docs = documents_;
    for (Child* doc : docs) {
        if (!doc->query_close()) {
            closing_ = false;
            e->ignore();
            return;
        }
    }
    for (Child* doc : docs) {
        doc->unload();
    }
    mdi_->closeAllSubWindows();
    // Unload every other window, hidden ones too: palettes, dialogs, the progress window. A
    // window kept hidden between uses still has its unload step to run. Closing one may delete
    // another, hence the guarded list.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        windows << w;
    }
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it && *it != this) {
            (*it)->close();
        }
    }
    preview_->remove_preview_file();
    write_settings();
    undo_controller_->clear_undo();
    e->accept();
}

void Main::process_tag(const QString& q) {
    tags_->process_tag(q);
}

void Main::insert_parts(const TagTemplate& t) {
    tags_->insert_parts(t);
}

CommandWords& Main::command_words() {
    return tags_->command_words;
}

void Main::process_rightclick(Qt::MouseButton button) {
    tags_->process_rightclick(button);
}

void Main::float_a_toolbar(QWidget* x, bool KeepFocus) {
    tags_->float_a_toolbar(x, KeepFocus);
}

void Main::hide_the_toolbars() {
    tags_->hide_the_toolbars();
}

void Main::float_the_toolbars() {
    tags_->float_the_toolbars();
}

void Main::sendPalettesAway() {
    hide_the_toolbars();
    restore_me = 1;
}

void Main::open_in_browser(const QString& url) {
    preview_->open_url(url);
}

void Main::bringPalettesBack() {
    if (restore_me != 0) {
        float_the_toolbars();
        restore_me = 0;
    }
}

void Main::do_exit() {
    // Exit ends the session the way closing the window does: each changed document is asked
    // about, the preview file goes and the settings are written. A Cancel keeps it running.
    if (close()) {
        exited_ = true;
        QCoreApplication::exit(0);
    }
}
