// A page's tables read back into tabbed lists, in both markups: whatever the page holds, the
// reading ends, and every line it gives is cells each followed by a tab.

#include "conversions/TableToTab.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const Markup markup : {Markup::Html5, Markup::Classic}) {
        TableToTab c(text, 0, text.size(), markup);
        if (!c.run(QDeadlineTimer(QDeadlineTimer::Forever))) {
            std::abort();
        }
        const QString lines = c.result();
        if (!lines.isEmpty() && !lines.endsWith(QLatin1Char('\n'))) {
            std::abort();
        }
        for (qsizetype at = lines.indexOf(QLatin1Char('\n')); at >= 0;
             at = lines.indexOf(QLatin1Char('\n'), at + 1)) {
            if (at == 0 || lines[at - 1] != QLatin1Char('\t')) {
                std::abort();
            }
        }
        if (markup == Markup::Html5 && lines.size() > 2 * text.size() + 2) {
            std::abort();
        }
    }
    return 0;
}
