#pragma once

#include <cstdint>
#include <vector>

// The scan state at the end of each line of a document, worked out only as far as it is asked
// for. The states of lines 0 .. known() - 1 are known. An edit takes the knowledge back to the
// first line it touched, but keeps the old states of the lines after it: when a line scanned
// again ends in the state it ended in before, and no edit touched a line after it since those
// states were found, every state after it stands again without a scan. So typing in a line
// rescans that line, and opening a comment at the top of a page costs nothing until the lines
// after it are asked for.
class LineStates {
public:
    int known() const { return valid_; }
    // The state line `line` begins in (0 for the first); line <= known().
    std::uint32_t before(int line) const {
        return line == 0 ? 0u : ends_[static_cast<std::size_t>(line - 1)];
    }
    // Records that line known() ends in state `end`.
    void learn(std::uint32_t end);
    // Lines first .. last of the document as it now is replace the lines it had there, and the
    // document has lineDelta more lines than before.
    void edited(int first, int last, int lineDelta);
    void clear();

private:
    std::vector<std::uint32_t> ends_;
    // ends_[valid_ ..] are states from before edits; from checkFrom_ on they may be taken again.
    int valid_ = 0;
    int checkFrom_ = 0;
};
