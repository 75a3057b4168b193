/*
 * Looks at the text around the caret and runs the edit command that suits it. Colour text is tried
 * first, then the quoted value is selected and sorted by ValueKind into link, picture, sound or
 * HTML file. Each file command opens the chooser and puts the result in place of that value.
 */
#include "documents/Child.h"
#include "generators/ComponentFilters.h"
#include "generators/ValueKind.h"
#include "platform/RichTextBox.h"
#include "shell/Main.h"

bool Main::edit_value_at_caret() {
    if (!current_child()) {
        return false;
    }
    if (select_color()) {
        do_color(false);
        return true;
    }
    const QString v = select_quoted();
    // Empty means the caret is in no quoted value. False is also returned for a value of no known
    // kind, which by then has been selected.
    if (v.isEmpty()) {
        return false;
    }
    switch (ValueKind::of(v)) {
    case ValueKind::Link:
        do_editlink();
        return true;
    case ValueKind::Picture:
        do_editimage();
        return true;
    case ValueKind::Sound:
        do_editsound();
        return true;
    case ValueKind::Html:
        do_edithtml();
        return true;
    case ValueKind::None:
        break;
    }
    return false;
}

void Main::do_editsound() {
    const QString file = locate_file(QStringLiteral("Change Sound File"),
                                     ComponentFilters::sounds(), defsnddir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defsnddir = located_path;
    replace_quoted(file);
}

void Main::do_edithtml() {
    const QString file = locate_file(QStringLiteral("Change HTML File link"),
                                     QStringLiteral("HTML Files|*.html;*.htm|All Files|*.*"),
                                     defhtmdir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defhtmdir = located_path;
    replace_quoted(file);
}
