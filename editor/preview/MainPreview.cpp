#include "shell/Main.h"

#include "platform/HtmlOpener.h"

QString Main::get_default_browser() const {
    return BrowserSlots::program_of_command(HtmlOpener::registeredCommand());
}
