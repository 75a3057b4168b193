/*
 * Gathers colour components in a pending entry, which endEntry appends and clears, so an entry's
 * index is the number of semicolons read before it.
 */
#include "RtfColorTable.h"

#include <algorithm>

namespace {

int component(int value) {
    return std::clamp(value, 0, 255);
}

// A component given alone starts from black.
QColor started(const QColor& entry) {
    return entry.isValid() ? entry : QColor(0, 0, 0);
}

} // namespace

void RtfColorTable::setRed(int value) {
    m_entry = started(m_entry);
    m_entry.setRed(component(value));
}

void RtfColorTable::setGreen(int value) {
    m_entry = started(m_entry);
    m_entry.setGreen(component(value));
}

void RtfColorTable::setBlue(int value) {
    m_entry = started(m_entry);
    m_entry.setBlue(component(value));
}

void RtfColorTable::endEntry() {
    m_colors.push_back(m_entry);
    m_entry = QColor();
}

QColor RtfColorTable::color(int index) const {
    // Index 0 is refused even if the table holds a colour there, and negative numbers must be
    // turned away before the cast makes them huge.
    if (index <= 0 || static_cast<std::size_t>(index) >= m_colors.size()) {
        return {};
    }
    return m_colors[static_cast<std::size_t>(index)];
}
