#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"
#include "sitetools/CrossReference.h"
#include "sitetools/LowerCaseNames.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// A run this long shows its progress and can be cancelled.
constexpr qint64 kLongRunMs = 300;
// How often the window answers while the pages are read: once a frame.
constexpr qint64 kFrameMs = 16;

} // namespace

void Main::build_sitetools_items() {
    connect(menu_item(QStringLiteral("CrossRefA")), &QAction::triggered, this,
            [this] { cross_reference(false); });
    connect(menu_item(QStringLiteral("CrossRefU")), &QAction::triggered, this,
            [this] { cross_reference(true); });
    connect(menu_item(QStringLiteral("LowerCaseNames")), &QAction::triggered, this,
            &Main::lower_case_names);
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
    // The window stays usable while the pages are read (it answers once a frame, which costs
    // far less than answering after every page); a long run shows how far it is.
    QElapsedTimer clock;
    clock.start();
    qint64 answered = 0;
    bool shown = false;
    bool cancelled = false;
    for (qsizetype i = 0; i < table.page_count() && !cancelled; ++i) {
        table.scan(i);
        if (const qint64 now = clock.elapsed(); now - answered >= kFrameMs) {
            QCoreApplication::processEvents();
            answered = now;
        }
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
    // The new document is empty: its text is the table, with the table's own line breaks, put
    // in at the caret, which ends after it.
    out->RTB1->setFileText(table.report(unused_only));
    out->RTB1->setSelStart(out->RTB1->length());
    do_status(1);
    test_refocus();
}

void Main::lower_case_names() {
    Child* doc = current_child();
    if (files_open <= 0 || !doc || doc->pathname.isEmpty()) {
        ui_.message(QStringLiteral("You must have an open, saved document to use this feature."),
                    QStringLiteral("Document not Saved"), Ui::Icon::Information, Ui::Buttons::Ok);
        return;
    }
    const Ui::Answer answer =
        ui_.message(QStringLiteral("Internet Servers care about the CASE of file names.\n"
                                   "Windows 95 doesn't care, not even a little bit.\n"
                                   "You can save yourself from mysterious bugs by\n"
                                   "converting all your file names to lowercase before\n"
                                   "trying to upload your page(s) onto the server.\n"
                                   "You must also use lowercase references in your pages.\n"
                                   "Do you want to do this now?"),
                    QStringLiteral("Convert File Names to lowercase"), Ui::Icon::Question,
                    Ui::Buttons::YesNoCancel);
    if (answer != Ui::Answer::Yes) {
        return;
    }
    const QString folder = doc->pathname;
    const LowerCaseNames::Result result = LowerCaseNames::run(folder);
    // Open documents follow their files, so that saving one does not bring the old name back.
    QWidget* remembered = current_form;
    for (const LowerCaseNames::Renamed& r : result.renamed) {
        const QString from = folder + QLatin1Char('/') + r.from;
        const QString to = folder + QLatin1Char('/') + r.to;
        for (Child* open : std::as_const(documents_)) {
            if (!open->noname && open->filename == from) {
                open->filename = to;
                current_form = open;
                do_status(1);
            }
        }
        recent.rename(from, to);
    }
    current_form = remembered;
    if (!result.left_alone.empty()) {
        QString text = QStringLiteral("These files keep their names:");
        for (const LowerCaseNames::LeftAlone& l : result.left_alone) {
            text += QLatin1Char('\n') + l.name + QStringLiteral(": ") + l.reason;
        }
        ui_.message(text, QStringLiteral("Convert File Names to lowercase"), Ui::Icon::Warning,
                    Ui::Buttons::Ok);
    }
}
