#pragma once

#include <optional>

// The Caps Lock and Num Lock states, where the windowing system tells them (X11); empty where
// it does not, so that no wrong state is ever shown.
class KeyboardLocks {
public:
    static std::optional<bool> capsLock();
    static std::optional<bool> numLock();
};
