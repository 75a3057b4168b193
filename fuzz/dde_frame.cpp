// Bytes as they arrive on a DDE socket, taken apart into frames the way the server does. Every
// frame taken must encode back to the bytes it came from.

#include "DdeFrame.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray buffer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (;;) {
        const QByteArray before = buffer;
        bool malformed = false;
        const auto frame = DdeFrame::Take(buffer, malformed);
        if (!frame) {
            // Nothing is taken from a buffer that holds no whole frame.
            if (buffer != before) {
                std::abort();
            }
            return 0;
        }
        if (malformed || !before.startsWith(frame->Encode()) ||
            before.size() - buffer.size() != frame->Encode().size()) {
            std::abort();
        }
    }
}
