#include "Main.h"
#include "documents/DocumentsController.h"
#include "documents/UndoController.h"
#include "preview/PreviewController.h"
#include "search/SearchController.h"
#include "shell/ImageList.h"
#include "shell/MenuNames.h"
#include "tags/Html5Tags.h"

#include <QAction>
#include <QToolBar>

namespace {

// Each button's word (what toolbar_click takes, and its object name after "Toolbar1_"), its
// tip and what it runs, in the order of the buttons.
struct ToolbarButton {
    const char* word;
    const char* tip;
    void (*run)(Main& m);
};

const ToolbarButton kButtons[] = {
    {"New", "New Blank Document", [](Main& m) { m.do_new(1); }},
    {"Open", "Open Existing Document", [](Main& m) { m.do_open(QString()); }},
    {"Save", "Save Document", [](Main& m) { m.do_save(); }},
    {"Print", "Print Document", [](Main& m) { m.documents_controller().do_print(); }},
    {"Find", "Find Text in Document", [](Main& m) { m.search().do_find(false); }},
    {"Replace", "Replace Text in Document", [](Main& m) { m.search().do_find(true); }},
    {"Undo", "Undo most recent command", [](Main& m) { m.undo_controller().do_undo(); }},
    {"Redo", "Undo most recent Undo", [](Main& m) { m.undo_controller().do_redo(); }},
    {"Cut", "Cut Selection to Clipboard", [](Main& m) { m.documents_controller().do_cut(); }},
    {"Copy", "Copy Selection to Clipboard", [](Main& m) { m.documents_controller().do_copy(); }},
    {"Paste", "Paste from Clipboard", [](Main& m) { m.documents_controller().do_paste(); }},
    {"Bold", "Set Selection to Bold",
     [](Main& m) { m.process_tag(Html5Tags::tag(m.markup(), QStringLiteral("<B>|</B>"))); }},
    {"Italic", "Set Selection to Italic",
     [](Main& m) { m.process_tag(Html5Tags::tag(m.markup(), QStringLiteral("<I>|</I>"))); }},
    {"Underline", "Set Selection to Underline",
     [](Main& m) { m.process_tag(Html5Tags::tag(m.markup(), QStringLiteral("<U>|</U>"))); }},
    {"Center", "Center Selection",
     [](Main& m) {
         m.process_tag(Html5Tags::tag(m.markup(), QStringLiteral("<Center>|</Center>")));
     }},
    {"Preview", "Preview with Browser", [](Main& m) { m.preview().do_preview(); }},
};

} // namespace

void Main::build_toolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    int number = 1;
    for (const ToolbarButton& b : kButtons) {
        const QString word = QString::fromLatin1(b.word);
        QAction* button = Toolbar1->addAction(ImageList::image(number), QString());
        button->setObjectName(QStringLiteral("Toolbar1_") + word);
        button->setToolTip(QString::fromLatin1(b.tip));
        // The buttons show only a picture: screen readers say the tool tip instead.
        Toolbar1->widgetForAction(button)->setAccessibleName(button->toolTip());
        button->setData(word);
        button->setEnabled(number <= 2);
        connect(button, &QAction::triggered, this, [this, word] { toolbar_click(word); });
        buttons_ << button;
        // Groups as the author reads them: files, search, history, clipboard, styles, preview.
        if (number == 4 || number == 6 || number == 8 || number == 11 || number == 15) {
            Toolbar1->addSeparator();
        }
        ++number;
    }
    // Live Preview's button is its menu item itself, so that both show the one state, which
    // follows the current document.
    QAction* live = menu_item(MenuItem::LivePreview);
    live->setIcon(ImageList::image(number));
    live->setToolTip(QStringLiteral("Live Preview in Browser"));
    Toolbar1->addAction(live);
    Toolbar1->widgetForAction(live)->setAccessibleName(live->toolTip());
}

void Main::toolbar_click(const QString& word) {
    for (const ToolbarButton& b : kButtons) {
        if (word == QLatin1String(b.word)) {
            b.run(*this);
            return;
        }
    }
}
