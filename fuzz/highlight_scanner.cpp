// Any text as a page that the text control colours line by line, the scan of its first line
// beginning in the state that the input's first four bytes pack (whether or not a scan ever
// leaves it). Every span must lie on its line, in order and apart, and every state must pack
// and unpack to itself. The scan's cost grows with the line, so no input runs long.

#include "highlight/HtmlScanner.h"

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
    ScanState state = ScanState::unpack(bits);
    std::vector<HighlightSpan> spans;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        spans.clear();
        state = HtmlScanner::scanLine(line, state, spans);
        qsizetype end = 0;
        for (const HighlightSpan& s : spans) {
            if (s.start < end || s.length <= 0 || s.start + s.length > line.size() ||
                static_cast<int>(s.kind) >= kHighlightKinds) {
                std::abort();
            }
            end = s.start + s.length;
        }
        if (!(ScanState::unpack(state.pack()) == state)) {
            std::abort();
        }
    }
    return 0;
}
