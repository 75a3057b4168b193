#pragma once

#include "textcontrol/FormattedRun.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Where the text of a group goes.
enum class RtfDestination : std::uint8_t { Text, FontTable, ColorTable, Skip };

// What a group of rich text sets and its inner groups inherit; a group's end restores its
// outer group's state.
struct RtfState {
    RtfDestination destination = RtfDestination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // -1: the document's default font.
    int font = -1;
    // Half points; 0: the control's own size.
    int halfPoints = 0;
    int color = 0;
    // How many fallback characters follow each \u.
    int unicodeSkip = 1;
    ParaFormat para;

    // \plain: the character formatting back to the document's defaults.
    void plain();
};

// The states of the open groups. Its memory is bounded however deep the groups of a file
// go: past kMaxDepth, inner groups share the innermost state kept (no real document comes
// near that depth; a hostile one still reads to the end).
class RtfGroupStack {
public:
    static constexpr std::size_t kMaxDepth = 200000;

    RtfGroupStack() : m_states(1) {}

    RtfState& top() { return m_states.back(); }
    const RtfState& top() const { return m_states.back(); }
    // Open groups, the file's outermost one included.
    std::size_t depth() const { return m_states.size() - 1 + m_overflow; }

    void push();
    // Closes the innermost group; false when no group was open.
    bool pop();

private:
    std::vector<RtfState> m_states;
    std::size_t m_overflow = 0;
};
