#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Reads what an X server holds about a program's top-level windows, the way a window manager
// reads it. Kept apart so that no test sees the X headers' macros.
class XWindowProbe {
public:
    // Empty when the display cannot be opened.
    static std::optional<XWindowProbe> Open(const QString& display);
    ~XWindowProbe();
    XWindowProbe(XWindowProbe&& other) noexcept;
    XWindowProbe(const XWindowProbe&) = delete;
    XWindowProbe& operator=(const XWindowProbe&) = delete;
    XWindowProbe& operator=(XWindowProbe&&) = delete;

    // The items of property on the first window titled title (its _NET_WM_NAME), waiting up
    // to timeoutMs for such a window with that property to appear; empty when none does.
    std::optional<std::vector<unsigned long>>
    Property(const QString& title, const QByteArray& property, int timeoutMs) const;

private:
    explicit XWindowProbe(void* display) : m_display(display) {}
    void* m_display;
};
