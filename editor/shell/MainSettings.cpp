/*
 * Carries the main window's state between the settings store and the running program. The
 * controllers read and write their own settings on the same store, while the font, the recent
 * files, two switches and the window's place are handled here. Reading the place only remembers it
 * in saved_place_ and saved_maximized_; restore_window_place checks and applies it, so it has to
 * run after read_settings.
 */
#include "Main.h"
#include "aids/TagAidsController.h"
#include "aids/ViewAidsController.h"
#include "checks/ChecksController.h"
#include "documents/DocumentsController.h"
#include "documents/UndoController.h"
#include "generators/GeneratorsController.h"
#include "livepreview/LivePreviewController.h"
#include "markup/MarkupSetting.h"
#include "preview/PreviewController.h"
#include "services/files/SettingsStore.h"
#include "services/windows/Twips.h"
#include "shell/MainPlace.h"
#include "shell/MenuNames.h"
#include "tags/TagsController.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

// Every setting is read once at start-up and written once at shutdown, in this order.

void Main::read_settings() {
    const SettingsStore& s = settings_;
    // First: whether this is a first run is told by a store that holds nothing yet.
    set_markup(MarkupSetting::read(s));
    new_doc_at_startup = s.readBool(QStringLiteral("NewDocAtStartup"), true);
    generators_->read_settings(s);
    documents_controller_->read_settings(s);
    undo_controller_->read_settings(s);
    // Where the named font is not installed, a common monospace family stands in without a
    // search of every installed font; the setting keeps the name the user chose.
    def_font.setFamilies({s.readText(QStringLiteral("fontname"), QStringLiteral("Courier New")),
                          QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    // Steers Qt's font matching towards a typewriter face should none of the three families be
    // found.
    def_font.setStyleHint(QFont::TypeWriter);
    const double size = s.readNumber(QStringLiteral("fontsize"), 10);
    // A point size has to be above zero, so a stored 0 or -1 becomes 10.
    def_font.setPointSizeF(size > 0 ? size : 10);
    def_font.setBold(s.readBool(QStringLiteral("fontbold"), false));
    def_font.setItalic(s.readBool(QStringLiteral("fontital"), false));
    def_font.setUnderline(s.readBool(QStringLiteral("fontundl"), false));
    def_font.setStrikeOut(s.readBool(QStringLiteral("fontstk"), false));
    preview_->read_settings(s);
    // The keys run from recent0 up to kStored - 1; a missing one gives an empty slot, so the
    // others keep their positions.
    for (int i = 0; i < RecentFiles::kStored; ++i) {
        recent.recent_files[i] = s.readText(QStringLiteral("recent") + QString::number(i), {});
    }
    tags_->read_settings(s);
    checks_->read_settings(s);
    live_preview_->read_settings(s);
    tag_aids_->read_settings(s);
    view_aids_->read_settings(s);
    syntax_colouring = s.readBool(QStringLiteral("SyntaxColouring"), true);
    // The menu has to exist by now, since its check mark is set from the value just read.
    menu_item(MenuItem::SyntaxColouring)->setChecked(syntax_colouring);
    read_window_place();
}

void Main::write_settings() {
    SettingsStore& s = settings_;
    s.writeBool(QStringLiteral("NewDocAtStartup"), new_doc_at_startup);
    generators_->write_settings(s);
    documents_controller_->write_settings(s);
    undo_controller_->write_settings(s);
    s.writeText(QStringLiteral("fontname"), def_font.family());
    s.writeNumber(QStringLiteral("fontsize"), def_font.pointSizeF());
    s.writeBool(QStringLiteral("fontbold"), def_font.bold());
    s.writeBool(QStringLiteral("fontital"), def_font.italic());
    s.writeBool(QStringLiteral("fontundl"), def_font.underline());
    s.writeBool(QStringLiteral("fontstk"), def_font.strikeOut());
    preview_->write_settings(s);
    for (int i = 0; i < RecentFiles::kStored; ++i) {
        s.writeText(QStringLiteral("recent") + QString::number(i), recent.recent_files[i]);
    }
    tags_->write_settings(s);
    checks_->write_settings(s);
    live_preview_->write_settings(s);
    tag_aids_->write_settings(s);
    view_aids_->write_settings(s);
    s.writeBool(QStringLiteral("SyntaxColouring"), syntax_colouring);
    MarkupSetting::write(s, markup_mode);
    write_window_place();
    s.sync();
}

// The place is stored in twips and held in pixels. A missing width or height counts as 0, which
// MainPlace::reachable turns down, so a store without a place makes restore_window_place return
// false.
void Main::read_window_place() {
    const SettingsStore& s = settings_;
    saved_place_ = QRect(Twips::toPixelsX(s.readInt32(QStringLiteral("mainleft"), 0)),
                         Twips::toPixelsY(s.readInt32(QStringLiteral("maintop"), 0)),
                         Twips::toPixelsX(s.readInt32(QStringLiteral("mainwidth"), 0)),
                         Twips::toPixelsY(s.readInt32(QStringLiteral("mainheight"), 0)));
    saved_maximized_ = s.readBool(QStringLiteral("mainmaximized"), false);
    // With nothing stored, documents open maximised.
    child_maximized_ = s.readBool(QStringLiteral("childmaximized"), true);
}

void Main::write_window_place() {
    SettingsStore& s = settings_;
    // A maximised or minimised window is kept at the place it is restored to.
    const bool normal = windowState() == Qt::WindowNoState || normalGeometry().isEmpty();
    // Both rectangles leave out the window's frame, as setGeometry does on restoring, so the
    // window does not drift by the frame's size from one run to the next.
    const QRect place = normal ? geometry() : normalGeometry();
    s.writeInt(QStringLiteral("mainleft"), Twips::fromPixelsX(place.left()));
    s.writeInt(QStringLiteral("maintop"), Twips::fromPixelsY(place.top()));
    s.writeInt(QStringLiteral("mainwidth"), Twips::fromPixelsX(place.width()));
    s.writeInt(QStringLiteral("mainheight"), Twips::fromPixelsY(place.height()));
    // The flag is tested by itself because a state can combine several, such as minimised and
    // maximised.
    s.writeBool(QStringLiteral("mainmaximized"), windowState().testFlag(Qt::WindowMaximized));
    s.writeBool(QStringLiteral("childmaximized"), child_maximized_);
}

// Returns false, leaving the window untouched, when the remembered place can't be reached on the
// present screens; the caller then has to place the window.
bool Main::restore_window_place() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->availableGeometry();
    }
    if (!MainPlace::reachable(saved_place_, screens)) {
        return false;
    }
    // The geometry is set before maximising, so that the window has this place to go back to when
    // the user restores it.
    setGeometry(saved_place_);
    if (saved_maximized_) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    return true;
}
