// Any bytes as the output of the page checker's process: every finding read back is whole
// (a kind, a place that is no negative number), and writing them again reads back the same.

#include "checks/ProblemLines.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Problems read = ProblemLines::read(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const Problem& p : read) {
        if (p.kind.isEmpty() || p.line < 0 || p.column < 0) {
            std::abort();
        }
    }
    const Problems again = ProblemLines::read(ProblemLines::write(read));
    if (again.size() != read.size()) {
        std::abort();
    }
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (again[i].kind != read[i].kind || again[i].message != read[i].message ||
            again[i].line != read[i].line || again[i].column != read[i].column) {
            std::abort();
        }
    }
    return 0;
}
