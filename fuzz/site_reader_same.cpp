// Any bytes as a page, read by the site check's own reader and by the HTML5 parser that
// builds the whole tree: both must find the same facts (references with their places and
// whether they follow the <base>, the base, the ids, the pictures without alt). Aborts, with
// both readings, where they differ.

#include "GumboPageReader.h"
#include "checks/PageScan.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// libgumbo 0.10.1 loses a few bytes of its own on some pages (names it copies for its parse
// errors): not this program's, so those leaks alone are not reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgumbo.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::string own = GumboPageReader::text(PageScan::readPage(bytes));
    const std::string tree = GumboPageReader::text(GumboPageReader::readPage(bytes));
    if (own != tree) {
        std::fprintf(stderr, "own reader:\n%s\nwhole tree:\n%s\n", own.c_str(), tree.c_str());
        std::abort();
    }
    return 0;
}
