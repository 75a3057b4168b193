/*
 * Checks the links of a whole site folder: worker threads read and examine the pages and style
 * sheets, and the caller of run() gathers their results in file order. Each worker writes only its
 * own result, which crosses over under the mutex, so the gathered state needs no lock. What
 * depends on more than one file, such as whether a fragment's id exists or whether a file is
 * referred to at all, waits for finish(), once every result is in. run() works within a deadline
 * and can be called again to go on.
 */
#include "SiteCheck.h"

#include "checks/PageScan.h"
#include "checks/SiteLink.h"
#include "services/files/FileBytes.h"

#include <QThread>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <numeric>
#include <tuple>

namespace {

bool isPageName(const QString& name) {
    return name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

bool isStyleSheetName(const QString& name) {
    return name.endsWith(QLatin1String(".css"), Qt::CaseInsensitive);
}

// An address as a message shows it: a long one (a picture's data) cut short.
QString shownUrl(const QString& url) {
    constexpr qsizetype kLongest = 100;
    return url.size() <= kLongest ? url : url.left(kLongest) + QStringLiteral("...");
}

Problem siteFinding(const QString& file, TextPlace place, Problem::Severity severity,
                    const char* kind, const QString& message) {
    return {file, place.line, place.column, severity, QString::fromLatin1(kind), message};
}

} // namespace

// Fills in the entry that examine() has just added at the back of the list. All fragments of a
// page share one string: "a.html#x" and then "b.html#yz" make the text "xyz", with the entries 0,
// size 1 and 1, size 2.
void SiteCheck::addFragment(Fragments& fragments, const QString& url, qsizetype hash,
                            const QString& page, const QString& base) const {
    const QStringView fragment = QStringView(url).sliced(hash + 1);
    fragments.list.back().from = fragments.text.size();
    for (const QChar c : fragment) {
        // Escapes, backslashes and line breaks are read as the address is.
        if (c == QLatin1Char('%') || c == QLatin1Char('\\') || c == QLatin1Char('\t') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // The resolved fragment may differ in length from the written one, so the size is what
            // the text grew by.
            fragments.text += SiteLink::resolve(url, page, files_.root(), base).fragment;
            fragments.list.back().size = fragments.text.size() - fragments.list.back().from;
            return;
        }
    }
    fragments.text += fragment;
    fragments.list.back().size = fragment.size();
}

// The vectors are indexed by file number and sized from files_, which must therefore be declared
// before them. found_ is indexed by job instead, as only pages and style sheets are examined.
SiteCheck::SiteCheck(const QString& folder, const QString& page)
    : files_(folder), page_(page), isPage_(static_cast<std::size_t>(files_.files().size())),
      referenced_(static_cast<std::size_t>(files_.files().size())),
      ids_(static_cast<std::size_t>(files_.files().size())),
      unreadable_(static_cast<std::size_t>(files_.files().size())) {
    const QStringList& names = files_.files();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool isPage = isPageName(names[i]);
        isPage_[static_cast<std::size_t>(i)] = isPage;
        if (isPage || isStyleSheetName(names[i])) {
            jobs_.push_back(i);
        }
        pages_ += isPage ? 1 : 0;
    }
    // Sized once, before any worker starts, so that the slots never move while threads write to
    // them and run() waits on one.
    found_.resize(jobs_.size());
}

SiteCheck::~SiteCheck() {
    // Looked at between jobs, so each worker still ends the file it is on. The joins are needed
    // because the workers use this object's members, and destroying a thread that can still be
    // joined ends the program.
    stop_ = true;
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void SiteCheck::start() {
    // Two workers or more, even on one core, so that reading a file and parsing the one before
    // overlap; more than the cores would only take turns.
    const int count = std::clamp(QThread::idealThreadCount(), 2, 8);
    // Never more workers than jobs: 16 cores and 3 files give 3 workers, one core and 10 files
    // give 2.
    for (int k = 0; k < count && k < file_count(); ++k) {
        workers_.emplace_back([this] { work(); });
    }
}

void SiteCheck::work() {
    // One cache per worker, so looking up links needs no lock.
    LinkCache links(files_);
    while (!stop_) {
        // Each worker takes the next number, so no job is done twice and a slow file holds up only
        // its own worker.
        const qsizetype job = nextJob_++;
        if (job >= file_count()) {
            return;
        }
        Found found = examine(jobs_[static_cast<std::size_t>(job)], links);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            found_[static_cast<std::size_t>(job)] = std::move(found);
        }
        ready_.notify_all();
    }
}

bool SiteCheck::run(const QDeadlineTimer& deadline) {
    if (finished_) {
        return true;
    }
    if (workers_.empty() && file_count() > 0) {
        start();
    }
    // Results are taken in job order, whichever worker is done first, so the findings do not
    // depend on timing. gathered_ keeps the place between calls.
    while (gathered_ < file_count()) {
        std::optional<Found> found;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            auto& slot = found_[static_cast<std::size_t>(gathered_)];
            if (!slot) {
                const auto left =
                    std::chrono::nanoseconds(std::max<qint64>(deadline.remainingTimeNSecs(), 0));
                // The condition is tested again at each wake-up, since a notice may be for another
                // file's slot.
                if (!ready_.wait_for(lock, left, [&slot] { return slot.has_value(); })) {
                    return false;
                }
            }
            // Empties the slot and lets go of the lock before gathering, so that workers can hand
            // over results meanwhile.
            found.swap(slot);
        }
        gather(std::move(*found), jobs_[static_cast<std::size_t>(gathered_)]);
        ++gathered_;
        // Tested after gathering, so a call moves on by a file if one is ready even when its time
        // is up; after the last file it goes on to finish() regardless.
        if (deadline.hasExpired() && gathered_ < file_count()) {
            return false;
        }
    }
    finish();
    return true;
}

// Runs on several threads at once, so it only reads the members and writes to its own result and
// the worker's cache.
SiteCheck::Found SiteCheck::examine(qsizetype file, LinkCache& links) const {
    Found found;
    const QString path = files_.root() + QLatin1Char('/') + files_.files()[file];
    QByteArray bytes;
    if (const QString error = FileBytes::read(path, bytes); !error.isEmpty()) {
        found.problems << siteFinding(path, {}, Problem::Severity::Error, "unreadable-file",
                                      QStringLiteral("Could not be read, so it was not checked: ") +
                                          error);
        // Keeps finish() from reporting every fragment that leads into this file, whose ids are
        // not known.
        found.unreadable = true;
        return found;
    }
    const bool page = isPage_[static_cast<std::size_t>(file)];
    PageFacts facts = page ? PageScan::readPage(bytes) : PageScan::readStyleSheet(bytes);
    found.ids = PageIds(facts.ids);
    found.references = static_cast<qsizetype>(facts.references.size());
    for (const TextPlace& place : facts.imagesWithoutAlt) {
        found.problems << siteFinding(path, place, Problem::Severity::Warning, "img-no-alt",
                                      QStringLiteral("<img> without alt: give it a text to show in "
                                                     "its stead (alt=\"\" for one that only "
                                                     "decorates)."));
    }
    for (const PageFacts::Reference& r : facts.references) {
        // Followed without its fragment, which is looked for in the page it leads to.
        const qsizetype hash = r.url.indexOf(QLatin1Char('#'));
        // "a.html#x" is followed as "a.html", and "#x" as an empty address. Links that differ only
        // in their fragment thus ask the cache for the same thing.
        const QStringView written = hash < 0 ? QStringView(r.url) : QStringView(r.url).first(hash);
        const QString& base = r.based ? facts.base : QString();
        const LinkCache::Followed& followed = links.follow(written, path, base);
        const SiteLink::Target& target = followed.target;
        // Stays negative when the reference leads to no file of the site.
        qsizetype to = -1;
        switch (target.kind) {
        case SiteLink::Kind::Page:
            to = file;
            break;
        case SiteLink::Kind::Outside:
            found.problems << siteFinding(path, r.place, Problem::Severity::Info, "outside-link",
                                          QStringLiteral("Outside link, not checked: ") +
                                              shownUrl(r.url));
            break;
        case SiteLink::Kind::File: {
            const SiteFiles::Lookup& lookup = followed.lookup;
            // Also set when only the letter case differs, so that file counts as referenced and is
            // not reported a second time as unused.
            to = lookup.index;
            if (lookup.found == SiteFiles::Found::None) {
                found.problems << siteFinding(
                    path, r.place, Problem::Severity::Error, "missing-file",
                    QStringLiteral("No such file: \"") + shownUrl(r.url) + QStringLiteral("\"."));
            } else if (lookup.found == SiteFiles::Found::OtherCase) {
                found.problems << siteFinding(
                    path, r.place, Problem::Severity::Error, "case-mismatch",
                    QStringLiteral("\"") + shownUrl(r.url) +
                        QStringLiteral("\" differs in letter case from the file \"") +
                        files_.files()[lookup.index] +
                        QStringLiteral("\": a server that tells cases apart will not find it."));
            }
            // A page's links to itself do not count, or a page nothing else refers to would go
            // unreported.
            if (to >= 0 && to != file) {
                found.referenced.push_back(to);
            }
            break;
        }
        }
        // Only pages have ids to look for. The target may not have been read yet, so the fragment
        // is kept for finish().
        if (hash >= 0 && target.kind != SiteLink::Kind::Outside && to >= 0 &&
            isPage_[static_cast<std::size_t>(to)]) {
            found.fragments.list.push_back({to, 0, 0, r.place});
            addFragment(found.fragments, r.url, hash, path, base);
        }
    }
    return found;
}

void SiteCheck::gather(Found found, qsizetype file) {
    problems_ << found.problems;
    // One file number for each problem: problems_ and problemFiles_ must stay the same length, as
    // finish() sorts them by a common index.
    problemFiles_.insert(problemFiles_.end(), static_cast<std::size_t>(found.problems.size()),
                         file);
    for (const qsizetype to : found.referenced) {
        referenced_[static_cast<std::size_t>(to)] = true;
    }
    if (!found.fragments.list.empty()) {
        fragments_.emplace_back(file, std::move(found.fragments));
    }
    ids_[static_cast<std::size_t>(file)] = std::move(found.ids);
    unreadable_[static_cast<std::size_t>(file)] = found.unreadable;
    references_ += found.references;
}

void SiteCheck::finish() {
    finished_ = true;
    const QStringList& names = files_.files();
    const QString root = files_.root() + QLatin1Char('/');
    for (const auto& [source, fragments] : fragments_) {
        const QStringView text(fragments.text);
        for (const Fragment& f : fragments.list) {
            // A view into the page's shared string, which stays unchanged through this loop.
            const QStringView fragment = text.sliced(f.from, f.size);
            // "#" and "#top" go to the top of any page.
            if (fragment.isEmpty() ||
                (fragment.size() == 3 &&
                 fragment.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0) ||
                ids_[static_cast<std::size_t>(f.target)].contains(fragment) ||
                unreadable_[static_cast<std::size_t>(f.target)]) {
                continue;
            }
            problems_ << siteFinding(
                root + names[source], f.place, Problem::Severity::Warning, "missing-fragment",
                QStringLiteral("No id \"") + shownUrl(fragment.toString()) +
                    QStringLiteral("\" in ") + names[f.target] + QStringLiteral("."));
            problemFiles_.push_back(source);
        }
    }
    // The checked page's path within the site: root "/s/" and page "/s/a/b.html" give "a/b.html".
    // For a page outside the folder it is empty and matches no file.
    const QString from = page_.startsWith(root) ? page_.mid(root.size()) : QString();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        // Names are relative to the root, so only an index page at the top is excused;
        // "sub/index.html" needs a reference. Files of every type are looked at here, pictures
        // too.
        if (referenced_[static_cast<std::size_t>(i)] || name == from ||
            name == QLatin1String("index.html") || name == QLatin1String("index.htm")) {
            continue;
        }
        problems_ << siteFinding(root + name, {}, Problem::Severity::Info, "unreferenced-file",
                                 QStringLiteral("Nothing in the site refers to this file."));
        problemFiles_.push_back(i);
    }
    // By file, line and column: the files by their numbers, which are in the order of their
    // paths.
    std::vector<std::size_t> order(static_cast<std::size_t>(problems_.size()));
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Problem& x = problems_[static_cast<qsizetype>(a)];
        const Problem& y = problems_[static_cast<qsizetype>(b)];
        return std::tie(problemFiles_[a], x.line, x.column) <
               std::tie(problemFiles_[b], y.line, y.column);
    });
    Problems sorted;
    sorted.reserve(problems_.size());
    for (const std::size_t k : order) {
        // Each index occurs once in the order, so no problem is moved from twice.
        sorted << std::move(problems_[static_cast<qsizetype>(k)]);
    }
    problems_ = std::move(sorted);
    fragments_.clear();
    problemFiles_.clear();
}
