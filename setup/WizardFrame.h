#pragma once

#include <Qt>

// The frame of the wizard's pages: a caption and a close box (which cancels the page, as
// Escape does), without minimise or maximise boxes. A caption alone cannot be asked for: Qt
// then sends the window manager no decoration hints at all, and the window manager draws its
// full frame with every entry of its window menu. With the close box Qt states the frame, and
// the menu that X11 frames pair with a close box offers only moving and closing.
struct WizardFrame {
    static constexpr Qt::WindowFlags Flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
};
