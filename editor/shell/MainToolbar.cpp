#include "Main.h"
#include "preview/PreviewController.h"
#include "shell/ImageList.h"

#include <QAction>
#include <QToolBar>
#include <functional>

namespace {

struct ToolbarButton {
    const char* word;
    const char* tip;
};

const ToolbarButton kButtons[] = {
    {"New", "New Blank Document"},
    {"Open", "Open Existing Document"},
    {"Save", "Save Document"},
    {"Print", "Print Document"},
    {"Find", "Find Text in Document"},
    {"Replace", "Replace Text in Document"},
    {"Undo", "Undo most recent command"},
    {"Redo", "Undo most recent Undo"},
    {"Cut", "Cut Selection to Clipboard"},
    {"Copy", "Copy Selection to Clipboard"},
    {"Paste", "Paste from Clipboard"},
    {"Bold", "Set Selection to Bold"},
    {"Italic", "Set Selection to Italic"},
    {"Underline", "Set Selection to Underline"},
    {"Center", "Center Selection"},
    {"Preview", "Preview with Browser"},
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
}

void Main::toolbar_click(const QString& word) {
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"New", [this] { do_new(1); }},
        {"Open", [this] { do_open(QString()); }},
        {"Save", [this] { do_save(); }},
        {"Print", [this] { do_print(); }},
        {"Find", [this] { do_find(false); }},
        {"Replace", [this] { do_find(true); }},
        {"Undo", [this] { do_undo(); }},
        {"Redo", [this] { do_redo(); }},
        {"Cut", [this] { do_cut(); }},
        {"Copy", [this] { do_copy(); }},
        {"Paste", [this] { do_paste(); }},
        {"Bold", [this] { process_tag(QStringLiteral("<B>|</B>")); }},
        {"Italic", [this] { process_tag(QStringLiteral("<I>|</I>")); }},
        {"Underline", [this] { process_tag(QStringLiteral("<U>|</U>")); }},
        {"Center", [this] { process_tag(QStringLiteral("<Center>|</Center>")); }},
        {"Preview", [this] { preview_->do_preview(); }},
    };
    for (const auto& [w, action] : actions) {
        if (word == QLatin1String(w)) {
            action();
            return;
        }
    }
}
