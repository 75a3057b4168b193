#pragma once

#include "markup/Markup.h"

#include <QString>

// What the built-in templates write in today's HTML. The palettes, the right-click menu and the
// toolbar name a template by its classic text; in HTML5 they write the text this table holds
// for it instead, so that a template has one HTML5 form wherever it is offered. Command words
// and the user's own commands are not in the table and stay as they are.
class Html5Tags {
public:
    // The template to insert for the classic template `classic` in markup m: the classic text
    // itself in Classic, and for anything the table does not hold.
    static QString tag(Markup m, const QString& classic);
    // The tool tip of a tab whose classic template is `classic`: in HTML5 it says what is
    // written; in Classic, and for a command word, it is `classicTip`.
    static QString tooltip(Markup m, const QString& classic, const QString& classicTip);

    // The command the Marquee tab runs in HTML5: no element of today's HTML moves by itself,
    // so moving text is an element and a CSS animation in the page's head together.
    static const QString kMovingText;
};
