// Any text as the lines the tag aids read around the caret, the first beginning in the state
// that the input's first four bytes pack. Every tag must lie in the text, in order, its name
// inside it; partners must pair both ways, a start tag with a later end tag; and asking where
// the caret stands must be answerable at every position. Each question's cost grows with the
// text, so no input runs long.

#include "aids/TagScan.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t bits = 0;
    const std::size_t head = std::min(size, sizeof bits);
    std::memcpy(&bits, data, head);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + head),
                                           static_cast<qsizetype>(size - head));
    const TagScan scan(text, ScanState::unpack(bits));
    const auto& tags = scan.tags();
    const int n = static_cast<int>(text.size());
    int last = -1;
    for (std::size_t k = 0; k < tags.size(); ++k) {
        const TagScan::Tag& t = tags[k];
        if (t.start <= last || t.nameStart <= t.start || t.nameEnd < t.nameStart || t.nameEnd > n ||
            (t.end >= 0 && (t.end <= t.nameStart || t.end > n))) {
            std::abort();
        }
        last = t.start;
        if (t.partner >= 0) {
            const TagScan::Tag& p = tags[static_cast<std::size_t>(t.partner)];
            if (p.partner != static_cast<int>(k) || p.endTag == t.endTag ||
                (t.endTag != (t.partner < static_cast<int>(k)))) {
                std::abort();
            }
        }
    }
    // A few places only: each question reads the text again.
    for (int pos = 0; pos <= n; pos += 1 + n / 8) {
        const int k = scan.tagAt(pos);
        if (k >= static_cast<int>(tags.size())) {
            std::abort();
        }
        for (const int open : scan.openAt(pos)) {
            if (open < 0 || open >= static_cast<int>(tags.size()) ||
                tags[static_cast<std::size_t>(open)].endTag) {
                std::abort();
            }
        }
        const ScanState state = scan.stateAt(pos);
        if (!(ScanState::unpack(state.pack()) == state)) {
            std::abort();
        }
    }
    return 0;
}
