#include "Palette.h"

#include "services/windows/Twips.h"
#include "services/windows/WindowKind.h"
#include "shell/Host.h"
#include "tags/Html5Tags.h"
#include "tags/PaletteTable.h"
#include "tags/TabStrip.h"
#include "tags/TagsController.h"

#include <QKeyEvent>
#include <QScreen>

Palette::Palette(Host& host, TagsController& tags, int n)
    // A tool window of the main window (the window manager keeps it above the main window and
    // lets another program's window come up over both), not one above every program's.
    : QWidget(host.window(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus),
      relpos(n), host_(host), tags_(tags), strip_(new TabStrip(this)), number_(n),
      helpTopic_(PaletteTable::category(n).helpTopic) {
    const PaletteTable::Category& category = PaletteTable::category(n);
    setObjectName(category.form);
    setWindowTitle(category.caption);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    strip_->setObjectName(QStringLiteral("TabStrip(%1)").arg(n));
    for (const PaletteTable::Tab& tab : PaletteTable::tabs(n)) {
        strip_->add_tab(tab.caption, QString(), QString());
    }
    show_markup(host.markup());
    connect(strip_, &TabStrip::activated, this, &Palette::run_selected);
    WindowKind::toolbar(*this);
}

void Palette::place() {
    // The palettes stack upwards by the whole height each takes on the screen, so that every
    // palette's tabs stay in sight. The window manager frames a palette only once it is shown;
    // its title bar is as tall as the main window's, and below it, as the palette cannot be
    // resized, runs only the border that is at its side.
    resize_tabstrip();
    const QRect frame = host_.window()->frameGeometry();
    const QRect inner = host_.window()->geometry();
    const int framed = height() + (inner.y() - frame.y()) + (inner.x() - frame.x());
    const int left = Twips::fromPixelsX(frame.x()) + 200;
    const int bottom = Twips::fromPixelsY(frame.y()) + Twips::fromPixelsY(frame.height()) - 1500;
    move(Twips::toPixelsX(left), Twips::toPixelsY(bottom) - relpos * framed);
}

void Palette::resize_tabstrip() {
    const QScreen* display = screen();
    const int m = Twips::fromPixelsX(display->geometry().width()) * 2 / 3;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
        return;
    }
    int pixels = 0;
    for (int i = 0; i < strip_->count(); ++i) {
        pixels += strip_->tabRect(i).width();
    }
    int w = Twips::fromPixelsX(pixels);
    if (w >= m) {
        w = m;
    }
    // One row of tabs: 240 twips, or the style's own tab height where that is taller, so that
    // the captions are never cut.
    const int height = std::max(Twips::toPixelsY(240), strip_->sizeHint().height());
    strip_->setGeometry(0, 0, Twips::toPixelsX(w + 100), height);
    setFixedSize(Twips::toPixelsX(w < 2200 ? 2300 : w + 100), height);
}

void Palette::show_markup(Markup m) {
    const QList<PaletteTable::Tab>& tabs = PaletteTable::tabs(number_);
    for (int i = 0; i < tabs.size(); ++i) {
        const PaletteTable::Tab& tab = tabs.at(i);
        strip_->setTabData(i, Html5Tags::tag(m, tab.tag));
        strip_->setTabToolTip(i, Html5Tags::tooltip(m, tab.tag, tab.tooltip));
    }
}

void Palette::showEvent(QShowEvent* e) {
    resize_tabstrip();
    QWidget::showEvent(e);
}

void Palette::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    emit unloaded(relpos);
    host_.test_refocus();
}

void Palette::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        host_.Help_launch(helpTopic_);
        return;
    }
    QWidget::keyPressEvent(e);
}

void Palette::run_selected() {
    // The palette never takes the keyboard (a window manager would hand it over on the click,
    // racing with any attempt to take it back), but the program may not have had it either:
    // typing goes on in the document.
    host_.window()->activateWindow();
    tags_.process_comm(strip_->tag(strip_->currentIndex()));
}
