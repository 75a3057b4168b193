#pragma once

#include "checks/SiteFiles.h"
#include "checks/SiteLink.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <unordered_map>

// The addresses a site check has followed, by the folder (and base) they were written from:
// pages of one folder link to the same files again and again, and an address followed once
// from a folder leads to the same file from every page there. An address is known by what
// comes before its fragment, which it is followed without (it names no file), so that links
// to the parts of one page are followed once. One worker's own, so that it needs no lock.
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

    const SiteFiles& files_;
    QHash<QString, Folder> byFolder_;
    // The page and base last asked about, which are most often the next ones too.
    QString lastPage_;
    QString lastBase_;
    Folder* last_ = nullptr;
};
