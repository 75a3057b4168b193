#include "LinkCache.h"

const LinkCache::Followed& LinkCache::follow(QStringView file, const QString& page,
                                             const QString& base) {
    const bool same = last_ && (page.constData() == lastPage_.constData() || page == lastPage_) &&
                      (base.constData() == lastBase_.constData() || base == lastBase_);
    if (!same) {
        // The folder of the page, and the base, are what an address is read from.
        const QString key =
            page.left(page.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('\n') + base;
        last_ = &byFolder_[key];
        lastPage_ = page;
        lastBase_ = base;
    }
    auto found = last_->find(file);
    if (found == last_->end()) {
        const QString written = file.toString();
        Followed followed{SiteLink::resolve(written, page, files_.root(), base), {}};
        if (followed.target.kind == SiteLink::Kind::File) {
            followed.lookup = files_.find(followed.target.path);
        }
        found = last_->emplace(written, followed).first;
    }
    return found->second;
}
