// Any text as the lines before a document's caret, read for the completion from the state that
// the input's first four bytes pack, as the caret's line may begin in any. The prefix must be
// the end of the text, and the list for it the table's names that begin with it; the text read
// is a few lines, so no input runs long.

#include "aids/CompletionContext.h"
#include "aids/CompletionItems.h"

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
    const CompletionContext c = CompletionContext::at(text, bits);
    if (c.prefixStart < 0 || c.prefixStart > text.size() ||
        (c.kind != CompletionContext::Kind::None &&
         c.prefix != QStringView(text).sliced(c.prefixStart))) {
        std::abort();
    }
    for (const Markup m : {Markup::Html5, Markup::Classic}) {
        for (const QString& item : CompletionItems::of(c, m)) {
            if (!item.startsWith(c.prefix, Qt::CaseInsensitive)) {
                std::abort();
            }
        }
    }
    return 0;
}
