/*
 * Builds the whole popup menu in its constructor, where the order of the calls is the order on
 * screen. Tag items pass a template to process_tag, while the others call a method of Main
 * directly. Main makes a new menu for each popup.
 */
#include "FloatMenu.h"

#include "shell/Main.h"

#include <functional>

FloatMenu::FloatMenu(Main& main) : QMenu(QStringLiteral("Menu"), &main) {
    setObjectName(QStringLiteral("Menu"));
    const auto item = [this](const char* name, const char* caption, std::function<void()> run) {
        QAction* a = addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
    };
    // The inner lambda runs after the constructor has returned, so it captures main and the bare
    // pointer tmpl but not the local item. The template must therefore outlive the menu, as a
    // string literal does.
    const auto tag = [&item, &main](const char* name, const char* caption, const char* tmpl) {
        item(name, caption, [&main, tmpl] { main.process_tag(QString::fromLatin1(tmpl)); });
    };
    const auto line = [this](const char* name) {
        addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    tag("ParaBreak", "Paragraph Break", "<P>");
    tag("LineBreak", "Line Break", "<Br>");
    tag("Bold", "Bold", "<B>|</B>");
    tag("Italic", "Italic", "<I>|</I>");
    tag("Underline", "Underline", "<U>|</U>");
    tag("Center", "Center", "<Center>|</Center>");
    tag("HorizRule", "Horizontal Rule", "<Hr Width=80|% Align=Center>");
    tag("Comment", "Comment", "<!--Comment|-->");
    line("bk");
    tag("OrderList", "Ordered List", "<Ol>`<Li>|`<Li>`<Li>`<Li>`</Ol>`");
    tag("UnorderList", "Unordered List", "<Ul>`<Li>|`<Li>`<Li>`<Li>`</Ul>`");
    tag("ListItem", "List Item", "<Li>");
    tag("SelectOption", "Select Option", "<Option>");
    item("TableRow", "Table Row", [&main] { main.do_newrow(); });
    // Qt shows the doubled ampersand as a single one; alone it would mark a shortcut key.
    item("InsDateTime", "Date && Time", [&main] { main.InsertDateTime(); });
    line("bk2");
    item("Save", "Save", [&main] { main.do_save(); });
    item("SaveAs", "Save As", [&main] { main.do_saveas(false); });
    item("Close", "Close", [&main] { main.do_close(); });
    line("bk3");
    item("Help", "Help", [&main] { main.Help_launch(110); });
}
