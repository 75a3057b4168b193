// Any bytes as a page and as a style sheet of a site that the site check reads from disk, and
// every address found in them as the check follows it. Every place must lie in the text (line
// and column from 1, no further than the text reaches), every offset of the style sheet reader
// inside what it read, and every file an address leads to inside the site's folder unless the
// address climbs out of it by "..".

#include "checks/CssReader.h"
#include "checks/PageScan.h"
#include "checks/SiteLink.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

void checkPlaces(const PageFacts& facts, qsizetype size) {
    for (const PageFacts::Reference& r : facts.references) {
        // A byte of Windows-1252 grows to at most three of UTF-8, a column at most two units.
        if (r.place.line < 1 || r.place.column < 1 || r.place.line > size + 1 ||
            r.place.column > 2 * size + 1) {
            std::abort();
        }
        const SiteLink::Target t =
            SiteLink::resolve(r.url, QStringLiteral("/site/a/page.html"), QStringLiteral("/site"),
                              r.based ? facts.base : QString());
        if (t.kind == SiteLink::Kind::File && !t.path.startsWith(QLatin1String("/"))) {
            std::abort();
        }
        if (t.kind == SiteLink::Kind::File && !r.url.contains(QLatin1String("..")) &&
            !(r.based && facts.base.contains(QLatin1String(".."))) &&
            !t.path.startsWith(QLatin1String("/site"))) {
            std::abort();
        }
    }
    for (const TextPlace& p : facts.imagesWithoutAlt) {
        if (p.line < 1 || p.column < 1) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkPlaces(PageScan::readPage(bytes), bytes.size());
    checkPlaces(PageScan::readStyleSheet(bytes), bytes.size());
    for (const CssReader::Url& u : CssReader::read(QByteArrayView(bytes))) {
        if (u.offset < 0 || u.offset > bytes.size()) {
            std::abort();
        }
    }
    return 0;
}
