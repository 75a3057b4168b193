// The site check follows each address once per folder: what it keeps must lead where the
// address leads when it is followed afresh, from any page, in any order.

#include "checks/LinkCache.h"

#include "checks/SiteFiles.h"
#include "checks/SiteLink.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

const QString kLinkCacheSite = QStringLiteral(TAGSMITH_CHECKS_FIXTURES "/site");

// Addresses as pages write them, climbing out of their folder in every way.
const char* const kWrittenAddresses[] = {
    "img/logo.png",
    "../img/logo.png",
    "../../img/logo.png",
    "../../../../x.png",
    "../",
    "..//img/logo.png",
    "../?q=1",
    "../sub/../img/LOGO.png",
    "..\\img\\logo.png",
    "../img/my%20photo.png",
    "../missing.png",
    "../../",
    "../sub/based.html",
    "../index.html?x",
    "https://example.org",
    "",
    "?only-a-query",
    "../img/logo.png?v=2",
    "../../sub/",
    "..%2Fimg/logo.png",
};

} // namespace

TEST(SiteCheckLinkCache, LeadsWhereTheAddressLeadsFollowedAfresh) {
    const SiteFiles files(kLinkCacheSite);
    LinkCache cache(files);
    const QString pages[] = {kLinkCacheSite + "/sub/index.html", kLinkCacheSite + "/index.html",
                             kLinkCacheSite + "/sub/based.html"};
    const QString bases[] = {QString(), QStringLiteral("img/")};
    // Twice over, so that the second round is answered from what the first kept.
    for (int round = 0; round < 2; ++round) {
        for (const char* written : kWrittenAddresses) {
            for (const QString& page : pages) {
                for (const QString& base : bases) {
                    const QString url = QString::fromUtf8(written);
                    const SiteLink::Target fresh = SiteLink::resolve(url, page, files.root(), base);
                    const LinkCache::Followed& kept = cache.follow(url, page, base);
                    SCOPED_TRACE((url + " from " + page + " base " + base).toStdString());
                    EXPECT_EQ(kept.target.kind, fresh.kind);
                    EXPECT_EQ(kept.target.path, fresh.path);
                    if (fresh.kind == SiteLink::Kind::File) {
                        const SiteFiles::Lookup lookup = files.find(fresh.path);
                        EXPECT_EQ(kept.lookup.found, lookup.found);
                        EXPECT_EQ(kept.lookup.index, lookup.index);
                    }
                }
            }
        }
    }
}
