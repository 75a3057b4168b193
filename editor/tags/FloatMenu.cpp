/*
 * Builds the whole menu in its constructor: each entry is an action whose handler calls the host
 * or the tags controller when it is chosen. Tag entries pass their classic template through
 * Html5Tags and on to process_tag(), while the others call a command directly.
 */
#include "FloatMenu.h"

#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "tags/Html5Tags.h"
#include "tags/TagsController.h"

#include <functional>

// The handlers hold references to host and tags, so both must outlive the menu.
FloatMenu::FloatMenu(Host& host, TagsController& tags)
    : QMenu(QStringLiteral("Menu"), host.window()) {
    setObjectName(QStringLiteral("Menu"));
    const auto item = [this](QLatin1StringView name, const char* caption,
                             std::function<void()> run) {
        QAction* a = addAction(QString::fromLatin1(caption));
        a->setObjectName(name);
        // With the menu as context object, the connection ends when the menu is destroyed.
        connect(a, &QAction::triggered, this, std::move(run));
    };
    // The markup is the one chosen when the item is chosen.
    const auto tag = [&item, &host, &tags](QLatin1StringView name, const char* caption,
                                           const char* tmpl) {
        // tmpl is copied as a bare pointer, which works because the callers pass string literals.
        item(name, caption, [&host, &tags, tmpl] {
            tags.process_tag(Html5Tags::tag(host.markup(), QString::fromLatin1(tmpl)));
        });
    };
    const auto line = [this](QLatin1StringView name) { addSeparator()->setObjectName(name); };
    // These templates are also lookup keys in Html5Tags, matched exactly and by case. A text
    // changed here alone is no longer found there, and the classic form would be inserted in HTML5
    // too.
    tag(FloatMenuItem::ParaBreak, "Paragraph Break", "<P>");
    tag(FloatMenuItem::LineBreak, "Line Break", "<Br>");
    tag(FloatMenuItem::Bold, "Bold", "<B>|</B>");
    tag(FloatMenuItem::Italic, "Italic", "<I>|</I>");
    tag(FloatMenuItem::Underline, "Underline", "<U>|</U>");
    tag(FloatMenuItem::Center, "Center", "<Center>|</Center>");
    tag(FloatMenuItem::HorizRule, "Horizontal Rule", "<Hr Width=80|% Align=Center>");
    tag(FloatMenuItem::Comment, "Comment", "<!--Comment|-->");
    line(FloatMenuItem::bk);
    tag(FloatMenuItem::OrderList, "Ordered List", "<Ol>`<Li>|`<Li>`<Li>`<Li>`</Ol>`");
    tag(FloatMenuItem::UnorderList, "Unordered List", "<Ul>`<Li>|`<Li>`<Li>`<Li>`</Ul>`");
    tag(FloatMenuItem::ListItem, "List Item", "<Li>");
    tag(FloatMenuItem::SelectOption, "Select Option", "<Option>");
    // The same command as the Table Row tab of the Tables/Conversions palette.
    item(FloatMenuItem::TableRow, "Table Row",
         [&tags] { tags.command_words.run(CommandWord::NewRow); });
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    item(FloatMenuItem::InsDateTime, "Date && Time", [&tags] { tags.InsertDateTime(); });
    line(FloatMenuItem::bk2);
    item(FloatMenuItem::Save, "Save", [&host] { host.do_save(); });
    item(FloatMenuItem::SaveAs, "Save As", [&host] { host.do_saveas(false); });
    item(FloatMenuItem::Close, "Close", [&host] { host.do_close(); });
    line(FloatMenuItem::bk3);
    item(FloatMenuItem::Help, "Help", [&host] { host.Help_launch(110); });
}
