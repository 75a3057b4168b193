#include "platform/Twips.h"
#include "platform/WindowBands.h"
#include "shell/Main.h"
#include "tags/Palette.h"
#include "tags/PaletteTable.h"
#include "tags/TabStrip.h"

#include <QAction>
#include <QToolBar>

void Main::build_palette_items() {
    // The category strip sits at the bottom of the window, above the status bar.
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("CategoryBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setVisible(false);
    TabStrip1 = new TabStrip(bar);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < PaletteTable::kCount; ++i) {
        const PaletteTable::Category& category = PaletteTable::category(i);
        TabStrip1->add_tab(category.caption, category.tooltip, QString());
    }
    bar->addWidget(TabStrip1);
    addToolBar(Qt::BottomToolBarArea, bar);
    connect(TabStrip1, &TabStrip::activated, this,
            [this] { show_palette(TabStrip1->currentIndex()); });

    for (int i = 0; i < PaletteTable::kCount; ++i) {
        connect(menu_item(QStringLiteral("tags(%1)").arg(i)), &QAction::triggered, this,
                [this, i] { show_palette(i); });
    }
    connect(menu_item(QStringLiteral("ExportDef")), &QAction::triggered, this, &Main::export_defs);
    connect(menu_item(QStringLiteral("ImportDef")), &QAction::triggered, this, &Main::import_defs);
    connect(menu_item(QStringLiteral("DefComs")), &QAction::triggered, this,
            &Main::show_tab_dialog);
}

void Main::process_comm(const QString& q) {
    if (files_open == 0) {
        do_new(1);
    }
    if (!q.startsWith(u'!')) {
        process_tag(q);
        return;
    }
    command_words.run(q);
}

Palette* Main::palette(int n) const {
    return palettes_.at(static_cast<size_t>(n));
}

Palette* Main::load_palette(int n) {
    if (Palette* loaded = palette(n)) {
        return loaded;
    }
    auto* x = new Palette(*this, n);
    palettes_.at(static_cast<size_t>(n)) = x;
    connect(x, &Palette::unloaded, this,
            [this](int relpos) { palettes_.at(static_cast<size_t>(relpos)) = nullptr; });
    if (n == PaletteTable::kCustom) {
        define_tabs(true);
    }
    x->place();
    return x;
}

void Main::show_palette(int index) {
    if (index >= 0 && index < PaletteTable::kCount) {
        dispatch_setup(load_palette(index), index);
    }
    // The category strip decides, not the palette chosen: with the Custom category selected
    // and no command defined, the user is taken to define one first.
    if (TabStrip1->currentIndex() == PaletteTable::kCustom && user_commands.user_tab_count == 0) {
        if (Palette* custom = palette(PaletteTable::kCustom)) {
            custom->hide();
        }
        show_tab_dialog();
    }
}

void Main::dispatch_setup(Palette* x, int index) {
    // Palettes are shown without being activated, so the document that had the focus is
    // still current_form; it gets the keyboard back. A palette chosen again comes to the top,
    // out from under whatever covers it.
    x->relpos = index;
    x->show();
    x->raise();
    bands_->raise_kept();
    test_refocus();
}

bool Main::testxy(int x, int y, const QWidget* f) {
    // The control's own rectangle: the point comes in its own coordinates.
    const int width = Twips::fromPixelsX(f->width());
    const int height = Twips::fromPixelsY(f->height());
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

void Main::float_a_toolbar(QWidget* x, bool KeepFocus) {
    // The palettes float above the program's windows from the start; any other window floated
    // here joins them, and stays above them.
    if (qobject_cast<Palette*>(x)) {
        x->show();
        x->raise();
        bands_->raise_kept();
    } else {
        x->show();
        bands_->keep_on_top(*x);
    }
    if (!KeepFocus) {
        test_refocus();
    }
}

void Main::float_the_toolbars() {
    for (Palette* x : palettes_) {
        if (x) {
            x->show();
            x->raise();
        }
    }
    bands_->raise_kept();
    test_refocus();
}

void Main::hide_the_toolbars() {
    for (Palette* x : palettes_) {
        if (x) {
            x->hide();
        }
    }
}

void Main::unload_the_toolbars() {
    for (Palette* x : palettes_) {
        if (x) {
            x->close();
        }
    }
}
