#include "platform/HtmlOpener.h"
#include "shell/Main.h"

QString Main::get_default_browser() const {
    return BrowserSlots::program_of_command(HtmlOpener::registeredCommand());
}
