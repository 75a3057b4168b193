#include "LinkCache.h"

LinkCache::Folder& LinkCache::folder(const QString& path, const QString& base) {
    return byFolder_[path + QLatin1Char('\n') + base];
}

const LinkCache::Followed& LinkCache::follow(QStringView file, const QString& page,
                                             const QString& base) {
    const bool same = last_ && (page.constData() == lastPage_.constData() || page == lastPage_) &&
                      (base.constData() == lastBase_.constData() || base == lastBase_);
    if (!same) {
        // The folder of the page, and the base, are what an address is read from.
        const QString pageFolder = page.left(page.lastIndexOf(QLatin1Char('/')));
        last_ = &folder(pageFolder, base);
        lastPage_ = page;
        lastBase_ = base;
        above_.clear();
        // The folders above the page's, as far as the site's.
        const QString& root = files_.root();
        for (QString up = pageFolder; up.size() > root.size() && up.startsWith(root) &&
                                      up[root.size()] == QLatin1Char('/');) {
            up.truncate(up.lastIndexOf(QLatin1Char('/')));
            // Named as a page in it, which is what an address is followed from.
            above_.emplace_back(up + QLatin1String("/-"), &folder(up, QString()));
        }
    }
    // "../" before the rest: read from the folder above, where the rest is known.
    Folder* in = last_;
    const QString* from = &page;
    if (base.isEmpty()) {
        qsizetype climbs = 0;
        while (file.sliced(climbs * 3).startsWith(QLatin1String("../"))) {
            ++climbs;
        }
        const QStringView rest = file.sliced(climbs * 3);
        const bool plain = !rest.isEmpty() && rest[0] != QLatin1Char('/') &&
                           rest[0] != QLatin1Char('\\') && rest[0] != QLatin1Char('?');
        if (climbs > 0 && plain && climbs <= static_cast<qsizetype>(above_.size())) {
            const auto& [inside, folder] = above_[static_cast<std::size_t>(climbs - 1)];
            in = folder;
            file = rest;
            from = &inside;
        }
    }
    auto found = in->find(file);
    if (found == in->end()) {
        const QString written = file.toString();
        Followed followed{SiteLink::resolve(written, *from, files_.root(), base), {}};
        if (followed.target.kind == SiteLink::Kind::File) {
            followed.lookup = files_.find(followed.target.path);
        }
        found = in->emplace(written, followed).first;
    }
    return found->second;
}
