#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"
#include "sitetools/CrossReference.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// A run this long shows its progress and can be cancelled.
constexpr qint64 kLongRunMs = 300;

} // namespace

void Main::build_sitetools_items() {
    connect(menu_item(QStringLiteral("CrossRefA")), &QAction::triggered, this,
            [this] { cross_reference(false); });
    connect(menu_item(QStringLiteral("CrossRefU")), &QAction::triggered, this,
            [this] { cross_reference(true); });
}

void Main::cross_reference(bool unused_only) {
    Child* doc = current_child();
    if (files_open <= 0 || !doc || doc->noname) {
        ui_.message(QStringLiteral("The current document is not saved and therefore has no "
                                   "directory associated\nwith it.  Please open an existing "
                                   "document, or save this one, and try again."),
                    QStringLiteral("Cross-Reference Generator"), Ui::Icon::Information,
                    Ui::Buttons::Ok);
        return;
    }
    CrossReference table(doc->pathname);
    // The window stays usable while the pages are read; a long run shows how far it is.
    QElapsedTimer clock;
    clock.start();
    bool shown = false;
    bool cancelled = false;
    for (qsizetype i = 0; i < table.page_count() && !cancelled; ++i) {
        table.scan(i);
        QCoreApplication::processEvents();
        if (!shown && clock.elapsed() >= kLongRunMs) {
            pbar_setup(0, table.page_count(), QStringLiteral("Cross-Reference"));
            shown = true;
        }
        cancelled = shown && pbar_val(i + 1);
    }
    if (shown) {
        unload_pbform();
    }
    if (cancelled) {
        return;
    }
    do_new(1);
    Child* out = current_child();
    QFont font = out->RTB1->font();
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    out->RTB1->setFont(font);
    out->filename = QStringLiteral("Cross-Reference Table: ") +
                    (unused_only ? QStringLiteral("Unused Files") : QStringLiteral("All Files"));
    // The new document is empty: its text is the table, with the table's own line breaks.
    out->RTB1->setFileText(table.report(unused_only));
    do_status(1);
    test_refocus();
}
