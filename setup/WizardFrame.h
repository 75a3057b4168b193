#pragma once

#include <Qt>

// The frame of the wizard's pages: a caption without a system menu or close box.
struct WizardFrame {
    static constexpr Qt::WindowFlags Flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
};
