#include "FloatMenu.h"

#include "shell/Host.h"
#include "tags/TagsController.h"

#include <functional>

FloatMenu::FloatMenu(Host& host, TagsController& tags)
    : QMenu(QStringLiteral("Menu"), host.window()) {
    setObjectName(QStringLiteral("Menu"));
    const auto item = [this](const char* name, const char* caption, std::function<void()> run) {
        QAction* a = addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
    };
    const auto tag = [&item, &tags](const char* name, const char* caption, const char* tmpl) {
        item(name, caption, [&tags, tmpl] { tags.process_tag(QString::fromLatin1(tmpl)); });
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
    // The same command as the Table Row tab of the Tables/Conversions palette.
    item("TableRow", "Table Row", [&tags] { tags.command_words.run(QStringLiteral("!NewRow")); });
    item("InsDateTime", "Date && Time", [&tags] { tags.InsertDateTime(); });
    line("bk2");
    item("Save", "Save", [&host] { host.do_save(); });
    item("SaveAs", "Save As", [&host] { host.do_saveas(false); });
    item("Close", "Close", [&host] { host.do_close(); });
    line("bk3");
    item("Help", "Help", [&host] { host.Help_launch(110); });
}
