#pragma once

#include "checks/LinkCache.h"
#include "checks/PageFacts.h"
#include "checks/PageIds.h"
#include "checks/Problem.h"
#include "checks/SiteFiles.h"

#include <QDeadlineTimer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// The check of a site: a folder and every folder below it. Its pages (.html, .htm) and style
// sheets (.css) are read, and every reference in them is followed to the site's files. Findings:
// a reference to a file that is not there ("missing-file"), or is there in another letter case
// ("case-mismatch", which a server that tells cases apart does not find), a fragment naming no
// id of its page ("missing-fragment"), an <img> without alt ("img-no-alt"), a file nothing
// refers to ("unreferenced-file"; not the site's index page nor the page checked from), an
// outside address, listed and never fetched ("outside-link"), and a file that could not be read
// ("unreadable-file").
//
// It is worked through in slices by run(), on the thread that made it. The files are read and
// parsed by worker threads meanwhile, ahead of the slices, which only gather what the workers
// found, so a slice stays short whatever the size of a page. Destroying the check stops the
// workers (after the file each is reading).
class SiteCheck {
public:
    // folder is the site's folder; page, when given, the page the check was asked from (an
    // absolute path), which counts as referenced.
    explicit SiteCheck(const QString& folder, const QString& page = {});
    ~SiteCheck();
    SiteCheck(const SiteCheck&) = delete;
    SiteCheck& operator=(const SiteCheck&) = delete;

    const SiteFiles& files() const { return files_; }
    // The pages and style sheets to read, and how many are read and gathered so far.
    qsizetype file_count() const { return static_cast<qsizetype>(jobs_.size()); }
    qsizetype files_done() const { return gathered_; }
    // Works on until the check is done (true) or the deadline has passed.
    bool run(const QDeadlineTimer& deadline);
    bool done() const { return finished_; }

    // When done: every finding, by file, line and column.
    const Problems& problems() const { return problems_; }
    qsizetype page_count() const { return pages_; }
    qsizetype reference_count() const { return references_; }

private:
    struct Fragment {
        // The page the fragment is looked for in, the fragment (in the text of the fragments
        // of the page it is written in) and where it is written.
        qsizetype target = -1;
        qsizetype from = 0;
        qsizetype size = 0;
        TextPlace place;
    };
    // The fragments a page links to, and their text.
    struct Fragments {
        QString text;
        std::vector<Fragment> list;
    };
    // What the workers find in one file.
    struct Found {
        Problems problems;
        std::vector<qsizetype> referenced;
        Fragments fragments;
        PageIds ids;
        qsizetype references = 0;
        bool unreadable = false;
    };

    Found examine(qsizetype file, LinkCache& links) const;
    void addFragment(Fragments& fragments, const QString& url, qsizetype hash, const QString& page,
                     const QString& base) const;
    void work();
    void start();
    void gather(Found found, qsizetype file);
    void finish();

    SiteFiles files_;
    QString page_;
    // The numbers of the files to read, in the order of files().
    std::vector<qsizetype> jobs_;
    std::vector<bool> isPage_;

    std::vector<std::thread> workers_;
    std::atomic<qsizetype> nextJob_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<Found>> found_;

    qsizetype gathered_ = 0;
    bool finished_ = false;
    std::vector<bool> referenced_;
    std::vector<PageIds> ids_;
    // Pages whose ids are not known: no fragment is reported missing in them.
    std::vector<bool> unreadable_;
    // The fragments each page links to, by the page's number.
    std::vector<std::pair<qsizetype, Fragments>> fragments_;
    Problems problems_;
    // The number of the file each problem is in.
    std::vector<qsizetype> problemFiles_;
    qsizetype pages_ = 0;
    qsizetype references_ = 0;
};
