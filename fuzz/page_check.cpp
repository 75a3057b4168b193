// Any bytes as a page given to Check Page: the checking library, the template contents cut out
// and checked apart, and the places put back. Every problem must lie on a line of the text (or be
// the whole page's) and within its line, one past its end at most.

#include "checks/PageCheck.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = text.split(u'\n');
    for (const Problem& p : PageCheck::check(text)) {
        if (p.line < 0 || p.line > lines.size() || p.kind.isEmpty()) {
            std::abort();
        }
        if (p.line > 0 && (p.column < 1 || p.column > lines[p.line - 1].size() + 2)) {
            std::abort();
        }
    }
    return 0;
}
