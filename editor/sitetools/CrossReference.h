#pragma once

#include "sitetools/NameMatcher.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Which pages of a folder mention each of its files. The files are the folder's ordinary files
// (not hidden, not in sub-folders, not starting with "~"), in lower case, sorted by character
// code; the pages are its "*.htm*" files, by name. A page mentions a file when the file's
// lower-case name occurs anywhere in the page's lower-case text. Each page is read once and
// searched for every name at once, so a folder of any size is reported.
class CrossReference {
public:
    explicit CrossReference(const QString& folder);

    qsizetype page_count() const { return pages_.size(); }
    // Reads page i and notes it for each file it mentions. Pages are scanned in order.
    void scan(qsizetype i);

    // The table, each line ending in CR LF: a heading, a rule and a line per file with its
    // referring pages, "*** None ***" for none; with unused_only, only the files no page
    // mentions. Pages that could not be read are named after the table.
    QString report(bool unused_only) const;

    // s followed by blanks up to width characters; a longer s whole.
    static QString pad_to(const QString& s, int width);

private:
    // The files and the pages of the folder, from one listing of it.
    struct Listing {
        QStringList names;
        QStringList pages;
    };
    static Listing list(const QString& folder);
    CrossReference(const QString& folder, Listing listing);

    // A page found to mention a file, by their numbers.
    struct Note {
        std::uint32_t name;
        std::uint32_t page;
    };

    // The pages of file f are pages[first[f]] up to pages[first[f + 1]].
    struct Lists {
        std::vector<std::size_t> first;
        std::vector<std::uint32_t> pages;
    };
    // Gives the report's text to put piece by piece.
    template <typename Put> void write(bool unused_only, const Lists& lists, Put&& put) const;

    QString folder_;
    QStringList names_;
    QStringList pages_;
    QStringList unreadable_;
    NameMatcher matcher_;
    // In the order they were found, which is the order of the pages: the lists are written from
    // them only for the report, which costs far less than a list for each file kept up to date.
    std::vector<Note> notes_;
    // The last page each file was noted for, so that a page counts once per file.
    std::vector<qsizetype> notedFor_;
};
