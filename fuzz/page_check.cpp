// Any bytes as a page given to Check Page, as the editor gives it: through the checker's own
// process, whose findings come back over a pipe. However the checking library fares on the page
// (it loops on some and overflows its stack on others), the caller gets findings: every one on
// a line of the text (or the whole page's) and within its line, one past its end at most.

#include "checks/CheckProcess.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    qputenv("TAGSMITH_CHECK_PROGRAM", TAGSMITH_FUZZ_CHECKER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = text.split(u'\n');
    // A page the checker cannot finish is one finding; two seconds tell it here.
    for (const Problem& p : CheckProcess::check(text, 2000)) {
        if (p.line < 0 || p.line > lines.size() || p.kind.isEmpty()) {
            std::abort();
        }
        if (p.line > 0 && (p.column < 1 || p.column > lines[p.line - 1].size() + 2)) {
            std::abort();
        }
    }
    return 0;
}
