/*
 * Copies the innermost state when a group opens and drops it when the group closes; the bottom
 * state stays, so top() is always valid.
 */
#include "RtfGroupStack.h"

void RtfState::plain() {
    bold = false;
    italic = false;
    underline = false;
    strike = false;
    font = -1;
    halfPoints = 0;
    color = 0;
}

void RtfGroupStack::push() {
    if (m_states.size() > kMaxDepth) {
        ++m_overflow;
        return;
    }
    m_states.push_back(m_states.back());
}

bool RtfGroupStack::pop() {
    // Groups past the limit are the innermost ones, so they close first.
    if (m_overflow > 0) {
        --m_overflow;
        return true;
    }
    if (m_states.size() == 1) {
        return false;
    }
    m_states.pop_back();
    return true;
}
