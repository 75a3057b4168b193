/*
 * Holds the fixed data behind the tag palettes in two tables, one with a row of window texts and a
 * help topic per palette, the other with a list of tabs per palette. TagsController walks the
 * first in index order to fill the category strip, so a position on that strip serves directly as
 * a palette number. A tab's tag ends up in TagsController::process_comm, which treats text
 * beginning with "!" as a command word and inserts other text as a template. Both lookups return
 * references into shared tables that are built on the first call and then stay unchanged.
 */
#include "PaletteTable.h"

#include "shell/MenuNames.h"

#include <array>

// Must stay above kNewForm: statics in one source file are initialized in the order they are
// written, and kNewForm is joined together from this string.
const QString PaletteTable::kFormHandler =
    QStringLiteral("http://www.example.com/cgi-bin/your-form-handler");
// Two line breaks stand on each side of the bar, so the caret or the selected text lands on its
// own line, with one blank line between it and each of the form's tags.
const QString PaletteTable::kNewForm = QStringLiteral("<Form action=\"") + kFormHandler +
                                       QStringLiteral("\" method=\"post\">``|``</Form>");

// Accepts 0 to 6. A negative n turns into a huge index in the cast, so at() throws
// std::out_of_range for it just as it does for 7.
const PaletteTable::Category& PaletteTable::category(int n) {
    // The row order is the palette number and has to match the lists in tabs(). Too many rows do
    // not compile, but a missing one does, and leaves an empty caption at the end.
    static const std::array<Category, kCount> categories = {{
        {QStringLiteral("TbxStructure"), QStringLiteral("Structure/Lists"),
         QStringLiteral("HTML Document Structure Elements"), 117},
        {QStringLiteral("TbxStyles"), QStringLiteral("Styles"),
         QStringLiteral("Text Style Elements"), 118},
        {QStringLiteral("TbxLinks"), QStringLiteral("Links/Graphics/Colors"),
         QStringLiteral("Linking and Graphic Tools"), 119},
        {QStringLiteral("TbxTables"), QStringLiteral("Tables/Conversions"),
         QStringLiteral("Organizing elements for your page"), 120},
        {QStringLiteral("TbxFonts"), QStringLiteral("Fonts"),
         QStringLiteral("Set Font Properties and Sizes"), 121},
        {QStringLiteral("TbxForms"), QStringLiteral("Forms/Misc"),
         QStringLiteral("Create Interactive Forms etc."), 122},
        {QStringLiteral("TbxUser"), QStringLiteral("Custom"),
         QStringLiteral("User-defined Tab Commands"), 123},
    }};
    return categories.at(static_cast<size_t>(n));
}

const QList<PaletteTable::Tab>& PaletteTable::tabs(int n) {
    // The bar may stand inside a tag: "<Hr Width=80|% Align=Center>" puts the caret right after
    // 80, ready for another width. "<!--Comment|-->" begins with "<", not "!", so it is inserted
    // and not run as a command. The empty last list keeps index 6 valid for the Custom palette,
    // whose tabs define_tabs() adds from the user's table.
    static const std::array<QList<Tab>, kCount> palettes = {{
        {
            {"DocStruct", CommandWord::NewDoc, "Basic HTML Structure"},
            {"<HTML>", "<HTML>|</HTML>", "Outermost HTML Tag"},
            {"<Head>", "<Head>|</Head>", "HTML Head Element"},
            {"<Title>", "<Title>|</Title>", "Title Element"},
            {"<Body>", "<Body>|</Body>", "Body Element"},
            {"Unlist", "<Ul>`<Li>|`<Li>`<Li>`<Li>`</Ul>`", "Unordered List"},
            {"OrList", "<Ol>`<Li>|`<Li>`<Li>`<Li>`</Ol>`", "Ordered List"},
            {"<Li>", "<Li>", "List Item"},
        },
        {
            {"<Br>", "<Br>", "Line Break"},
            {"<P>", "<P>", "Paragraph Break"},
            {"Center", "<Center>|</Center>", "Center on Page"},
            {"Bold", "<B>|</B>", "Bold Text"},
            {"Italic", "<I>|</I>", "Italic Text"},
            {"Underline", "<U>|</U>", "Underline Text"},
            {"Strike", "<S>|</S>", "Strikethrough Text"},
            {"<tt>", "<tt>|</tt>", "Teletype Font"},
            {"<Hr>", "<Hr Width=80|% Align=Center>", "Horizontal Rule"},
            {"Comment", "<!--Comment|-->", "Insert a Comment"},
        },
        {
            {"NewLnk", CommandWord::NewLink, "Create Hyperlink from .URL File"},
            {"BareLnk", "<A href=\"\" Alt=\"\">|</A>", "Create Empty HyperLink"},
            {"EditLnk", CommandWord::EditLink, "Change the URL in an existing link"},
            {"NewImg", CommandWord::NewImage, "Create Image Link from File"},
            {"BareImg", "<IMG src=\"\" alt=\"\">", "Create Empty Image Link"},
            {"EditImg", CommandWord::EditImage, "Change Existing Image Link"},
            {"NewColor", CommandWord::NewColor, "Create a Font Color tag"},
            {"EditColor", CommandWord::SelColor, "Change a Color"},
            {"DocLnk", "<A href=\"#linkname\" alt=\"\">|</A>", "Create link to bookmark"},
            {"DocRef", "<A name=\"linkname\">|</A>", "Create Bookmark reference"},
        },
        {
            {"Table", CommandWord::NewTable, "Make a Table"},
            {"Tab->Tbl", CommandWord::Tab_Table, "Make HTML Table from Tabbed List"},
            {"Tbl->Tab", CommandWord::Table_Tab, "Create a Tabbed List from an HTML Table"},
            {"Text->HT", CommandWord::Text_HTML, "Make HTML Text from Formatted Text"},
            {"Outln->HT", CommandWord::Outline_HTML, "Make HTML Text from Outline"},
            {"NewRow", CommandWord::NewRow, "Make a New Row in a Table"},
            {"<Tr>", "<Tr>|</Tr>", "Row Tags"},
            {"<Td>", "<Td>|</Td>", "Data Tags"},
        },
        {
            {"Font", "<Font Size=3 Color=#000000 Face=\"Times New Roman\">|</Font>",
             "Font Description Tag"},
            {"<H1>", "<H1>|</H1>", "Largest Text Size"},
            {"<H2>", "<H2>|</H2>", "Second Text Size"},
            {"<H3>", "<H3>|</H3>", "Etc."},
            {"<H4>", "<H4>|</H4>", ""},
            {"<H5>", "<H5>|</H5>", ""},
            {"<H6>", "<H6>|</H6>", ""},
            {"Font+1", "<Font Size=+1>|</Font>", "Increase Font Size 1 step"},
            {"Font+2", "<Font Size=+2>|</Font>", "Increase Font Size 2 steps"},
            {"Font-1", "<Font Size=-1>|</Font>", "Decrease Font Size 1 step"},
            {"Font-2", "<Font Size=-2>|</Font>", "Decrease Font Size 2 steps"},
        },
        {
            {"NewForm", kNewForm, "Create New Form"},
            {"Input", CommandWord::InputField, "Design an Input Field"},
            {"TextArea", "<Textarea Name=\"\" Value=\"\" Rows=\"3\" Cols=\"40\">|</Textarea>",
             "Create a Text Entry Area"},
            {"Marquee", "<Marquee Width=80% scrolldelay=0 behavior=alternate>|</Marquee>",
             "Cerate a Moving Marquee"},
            {"Sound", CommandWord::NewSound, "Add Background Sound"},
            {"Import Text/Tables", CommandWord::DragDrop, "Import RTF-formatted Text and Tables"},
        },
        {},
    }};
    return palettes.at(static_cast<size_t>(n));
}
