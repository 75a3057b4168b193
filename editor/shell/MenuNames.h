#pragma once

#include <QLatin1StringView>
#include <QString>

// The names the program's commands are known by, each written once: the object names of the
// main window's menus and items (what Host::menu_item finds, and what users' scripts and the
// tests find the items by), of the right-click menu's items, and the command words the
// palettes' tabs run. The shell makes the items under these names and the features find them by
// the same constants, so that a name cannot drift between the two. Plain values, no state: any
// layer that needs a name may include this header.

// The main menus' items, menus and separators, in the order they appear. Some names keep an
// index, as "(0)", where the item is the first of its kind; the numbered ones are functions.
namespace MenuItem {

// File
inline constexpr QLatin1StringView file{"file"};
inline constexpr QLatin1StringView New{"New"};
inline constexpr QLatin1StringView NewHTML{"NewHTML"};
inline constexpr QLatin1StringView Openf{"Openf"};
inline constexpr QLatin1StringView Save{"Save"};
inline constexpr QLatin1StringView SaveAs{"SaveAs"};
inline constexpr QLatin1StringView SaveAll{"SaveAll"};
inline constexpr QLatin1StringView Close{"Close"};
inline constexpr QLatin1StringView bk{"bk"};
inline constexpr QLatin1StringView PrintDoc{"PrintDoc"};
inline constexpr QLatin1StringView bk2{"bk2"};
inline constexpr QLatin1StringView Import{"Import"};
inline constexpr QLatin1StringView ImportTable{"ImportTable"};
inline constexpr QLatin1StringView ImportText{"ImportText"};
inline constexpr QLatin1StringView ImportOutline{"ImportOutline"};
inline constexpr QLatin1StringView Export{"Export"};
inline constexpr QLatin1StringView ExportDef{"ExportDef"};
inline constexpr QLatin1StringView ImportDef{"ImportDef"};
inline constexpr QLatin1StringView DefComs{"DefComs"};
inline constexpr QLatin1StringView LowerCaseNames{"LowerCaseNames"};
inline constexpr QLatin1StringView div1{"div1"};
inline constexpr QLatin1StringView Exit{"Exit"};
inline constexpr QLatin1StringView filediv{"filediv(0)"};
// The recent files' entries, 0 the most recent.
inline QString filelist(int i) {
    return QStringLiteral("filelist(%1)").arg(i);
}

// Edit
inline constexpr QLatin1StringView Edit{"Edit"};
inline constexpr QLatin1StringView Undo{"Undo"};
inline constexpr QLatin1StringView Redo{"Redo"};
inline constexpr QLatin1StringView Spacer1{"Spacer1"};
inline constexpr QLatin1StringView Cut{"Cut"};
inline constexpr QLatin1StringView Copy{"Copy"};
inline constexpr QLatin1StringView Paste{"Paste"};
inline constexpr QLatin1StringView SelectAll{"SelectAll"};
inline constexpr QLatin1StringView Spacer2{"Spacer2"};
inline constexpr QLatin1StringView Find{"Find"};
inline constexpr QLatin1StringView Replace{"Replace"};
inline constexpr QLatin1StringView GoToLine{"GoToLine"};
inline constexpr QLatin1StringView GoToMatchingTag{"GoToMatchingTag"};
inline constexpr QLatin1StringView SelectElement{"SelectElement"};
inline constexpr QLatin1StringView dsh{"dsh"};
inline constexpr QLatin1StringView OpenDragDrop{"OpenDragDrop"};

// Setup
inline constexpr QLatin1StringView Setup{"Setup"};
inline constexpr QLatin1StringView Font{"Font"};
inline constexpr QLatin1StringView Set_Undo{"Set_Undo"};
inline constexpr QLatin1StringView NewDocAtStartup{"NewDocAtStartup"};
inline constexpr QLatin1StringView id_browser{"id_browser"};
// Identify Browser's entry for browser slot i.
inline QString Setup_Browser(int i) {
    return QStringLiteral("Setup_Browser(%1)").arg(i);
}
inline constexpr QLatin1StringView SyntaxColouring{"SyntaxColouring"};
inline constexpr QLatin1StringView AutoCloseTags{"AutoCloseTags"};
inline constexpr QLatin1StringView MatchTags{"MatchTags"};
inline constexpr QLatin1StringView LineNumbers{"LineNumbers"};
inline constexpr QLatin1StringView Completion{"Completion"};
// Setup > Markup: which HTML the palettes, dialogs and converters write.
inline constexpr QLatin1StringView Markup{"Markup"};
inline constexpr QLatin1StringView MarkupHtml5{"MarkupHtml5"};
inline constexpr QLatin1StringView MarkupClassic{"MarkupClassic"};

// Tags & Tools
inline constexpr QLatin1StringView tags_tools{"tags_tools(0)"};
// The item that shows palette n.
inline QString tags(int n) {
    return QStringLiteral("tags(%1)").arg(n);
}
inline constexpr QLatin1StringView dash{"dash"};
inline constexpr QLatin1StringView InsDate{"InsDate"};
inline constexpr QLatin1StringView InsTime{"InsTime"};
inline constexpr QLatin1StringView InsDateTime{"InsDateTime"};
inline constexpr QLatin1StringView div{"div"};
inline constexpr QLatin1StringView CrossRef{"CrossRef"};
inline constexpr QLatin1StringView CrossRefA{"CrossRefA"};
inline constexpr QLatin1StringView CrossRefU{"CrossRefU"};
inline constexpr QLatin1StringView checks_div{"checks_div"};
inline constexpr QLatin1StringView CheckPage{"CheckPage"};
inline constexpr QLatin1StringView CheckSite{"CheckSite"};
inline constexpr QLatin1StringView CheckAsYouType{"CheckAsYouType"};
inline constexpr QLatin1StringView ShowIgnoredProblems{"ShowIgnoredProblems"};

// Preview
inline constexpr QLatin1StringView Preview{"Preview"};
inline constexpr QLatin1StringView LaunchBrowser{"LaunchBrowser"};
inline constexpr QLatin1StringView LivePreview{"LivePreview"};
inline constexpr QLatin1StringView CopyLiveAddress{"CopyLiveAddress"};
inline constexpr QLatin1StringView sep{"sep"};
inline constexpr QLatin1StringView SeLLaunch{"SeLLaunch"};
// Select & Launch Browser's entry for browser slot i.
inline QString Sel_browser(int i) {
    return QStringLiteral("Sel_browser(%1)").arg(i);
}

// Window: the arrangements are also the words Main::arrange_windows takes.
inline constexpr QLatin1StringView Window{"Window"};
inline constexpr QLatin1StringView Cascade{"Cascade"};
inline constexpr QLatin1StringView TileHoriz{"TileHoriz"};
inline constexpr QLatin1StringView TileVertically{"TileVertically"};
inline constexpr QLatin1StringView Iconize{"Iconize"};

// Help
inline constexpr QLatin1StringView Help{"Help"};
inline constexpr QLatin1StringView HelpTopics{"HelpTopics"};
inline constexpr QLatin1StringView HelpSep{"HelpSep"};
inline constexpr QLatin1StringView About{"About"};

} // namespace MenuItem

// The right-click menu's items and separators, in the order they appear.
namespace FloatMenuItem {

inline constexpr QLatin1StringView ParaBreak{"ParaBreak"};
inline constexpr QLatin1StringView LineBreak{"LineBreak"};
inline constexpr QLatin1StringView Bold{"Bold"};
inline constexpr QLatin1StringView Italic{"Italic"};
inline constexpr QLatin1StringView Underline{"Underline"};
inline constexpr QLatin1StringView Center{"Center"};
inline constexpr QLatin1StringView HorizRule{"HorizRule"};
inline constexpr QLatin1StringView Comment{"Comment"};
inline constexpr QLatin1StringView bk{"bk"};
inline constexpr QLatin1StringView OrderList{"OrderList"};
inline constexpr QLatin1StringView UnorderList{"UnorderList"};
inline constexpr QLatin1StringView ListItem{"ListItem"};
inline constexpr QLatin1StringView SelectOption{"SelectOption"};
inline constexpr QLatin1StringView TableRow{"TableRow"};
inline constexpr QLatin1StringView InsDateTime{"InsDateTime"};
inline constexpr QLatin1StringView bk2{"bk2"};
inline constexpr QLatin1StringView Save{"Save"};
inline constexpr QLatin1StringView SaveAs{"SaveAs"};
inline constexpr QLatin1StringView Close{"Close"};
inline constexpr QLatin1StringView bk3{"bk3"};
inline constexpr QLatin1StringView Help{"Help"};

} // namespace FloatMenuItem

// The sixteen command words, in the order CommandWords compares them. A palette's tab whose tag
// is one of them runs what its feature attached to it.
namespace CommandWord {

inline constexpr QLatin1StringView NewTable{"!NewTable"};
inline constexpr QLatin1StringView InputField{"!InputField"};
inline constexpr QLatin1StringView NewDoc{"!NewDoc"};
inline constexpr QLatin1StringView NewColor{"!NewColor"};
inline constexpr QLatin1StringView SelColor{"!SelColor"};
inline constexpr QLatin1StringView NewLink{"!NewLink"};
inline constexpr QLatin1StringView EditLink{"!EditLink"};
inline constexpr QLatin1StringView NewImage{"!NewImage"};
inline constexpr QLatin1StringView EditImage{"!EditImage"};
inline constexpr QLatin1StringView Tab_Table{"!Tab_Table"};
inline constexpr QLatin1StringView Text_HTML{"!Text_HTML"};
inline constexpr QLatin1StringView Table_Tab{"!Table_Tab"};
inline constexpr QLatin1StringView Outline_HTML{"!Outline_HTML"};
inline constexpr QLatin1StringView DragDrop{"!DragDrop"};
inline constexpr QLatin1StringView NewRow{"!NewRow"};
inline constexpr QLatin1StringView NewSound{"!NewSound"};

inline constexpr QLatin1StringView all[] = {
    NewTable,  InputField, NewDoc,    NewColor,  SelColor,     NewLink,  EditLink, NewImage,
    EditImage, Tab_Table,  Text_HTML, Table_Tab, Outline_HTML, DragDrop, NewRow,   NewSound};

} // namespace CommandWord
