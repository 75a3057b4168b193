/*
 * Ties the generators' command words to the methods they run. !NewColor and !SelColor share
 * do_color, where true adds a new tag and false changes the colour at the caret.
 */
#include "shell/Main.h"
#include "tags/CommandWords.h"

void Main::build_generator_items() {
    command_words().attach(QStringLiteral("!NewDoc"), [this] { show_create_dialog(); });
    command_words().attach(QStringLiteral("!NewColor"), [this] { do_color(true); });
    command_words().attach(QStringLiteral("!SelColor"), [this] { do_color(false); });
    command_words().attach(QStringLiteral("!NewTable"), [this] { show_table_dialog(); });
    command_words().attach(QStringLiteral("!NewRow"), [this] { do_newrow(); });
    command_words().attach(QStringLiteral("!InputField"), [this] { show_form_dialog(); });
}
