// Pages as the lower-casing of a folder reads them from disk, searched for references to the
// files it renamed. The edits must lie inside the page, rising and apart, and the page they give
// must name no renamed file any more.

#include "services/files/FileCodec.h"
#include "sitetools/ReferenceRewriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ReferenceRewriter rewriter(
        QStringLiteral("/web/site"),
        {{QStringLiteral("Hero_Banner.JPG"), QStringLiteral("hero_banner.jpg")},
         {QStringLiteral("A.GIF"), QStringLiteral("a.gif")},
         {QStringLiteral("My Photo.PNG"), QStringLiteral("my photo.png")},
         {QString::fromUtf8("CAF\xC3\x89.GIF"), QString::fromUtf8("caf\xC3\xA9.gif")},
         {QString::fromUtf8("\xC4\xB0") + QStringLiteral("X.SVG"),
          (QString::fromUtf8("\xC4\xB0") + QStringLiteral("X.SVG")).toLower()}});
    const QString page = FileCodec::decode(QByteArray(reinterpret_cast<const char*>(data),
                                                      static_cast<qsizetype>(size)))
                             .text;
    qsizetype done = 0;
    for (const ReferenceRewriter::Edit& e : rewriter.edits(page)) {
        if (e.start < done || e.end < e.start || e.end > page.size()) {
            std::abort();
        }
        done = e.end;
    }
    if (!rewriter.edits(rewriter.rewrite(page)).empty()) {
        std::abort();
    }
    return 0;
}
