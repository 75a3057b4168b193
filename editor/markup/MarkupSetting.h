#pragma once

#include "markup/Markup.h"

class SettingsStore;

// The "markup" setting of group defaults. A first run takes HTML5; a store that holds settings
// of an earlier version but no markup key belongs to a user who knows the classic texts, and
// keeps them until the user switches in Setup > Markup.
class MarkupSetting {
public:
    static Markup read(const SettingsStore& s);
    static void write(SettingsStore& s, Markup m);
};
