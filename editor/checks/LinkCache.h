#pragma once

#include "checks/SiteFiles.h"
#include "checks/SiteLink.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <unordered_map>
#include <utility>
#include <vector>

// The addresses a site check has followed, by the folder (and base) they were written from:
// pages of one folder link to the same files again and again, and an address followed once
// from a folder leads to the same file from every page there. An address is known by what
// comes before its fragment, which it is followed without (it names no file), so that links
// to the parts of one page are followed once, and one that climbs by "../" first is known at
// the folder it climbs to, so that "../img/a.png" is followed once for all the folders beside
// each other. One worker's own, so that it needs no lock.
class LinkCache {
public:
    struct Followed {
        // Where the address without its fragment leads.
        SiteLink::Target target;
        // For a file of the site: how it was found.
        SiteFiles::Lookup lookup;
    };

    explicit LinkCache(const SiteFiles& files) : files_(files) {}

    // The address `file` (what comes before its "#") as written in the page at `page` (an
    // absolute path), read from base when it follows the page's <base href> (else base is
    // empty).
    const Followed& follow(QStringView file, const QString& page, const QString& base);

private:
    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(QStringView s) const { return qHash(s); }
    };
    struct ViewEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    using Folder = std::unordered_map<QString, Followed, ViewHash, ViewEqual>;

    Folder& folder(const QString& path, const QString& base);

    const SiteFiles& files_;
    QHash<QString, Folder> byFolder_;
    // The page and base last asked about, which are most often the next ones too; the folders
    // above the page's up to the site's, nearest first, each by a page in it.
    QString lastPage_;
    QString lastBase_;
    Folder* last_ = nullptr;
    std::vector<std::pair<QString, Folder*>> above_;
};
