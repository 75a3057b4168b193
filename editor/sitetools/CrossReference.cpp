#include "CrossReference.h"

#include "services/files/FileBytes.h"
#include "services/files/FileCodec.h"

#include <QDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>

namespace {

std::vector<QByteArray> encoded(const QStringList& names) {
    std::vector<QByteArray> bytes;
    bytes.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        bytes.push_back(name.toUtf8());
    }
    return bytes;
}

// The page's text for the search. A page of plain ASCII, the usual case, is searched as it is
// (the search itself takes capitals as small letters); any other is decoded the way a document
// is opened and lowered by character, as UTF-8 like the names.
QByteArray searchable(QByteArray page) {
    // Eight bytes at a time: whether any has its high bit set.
    std::uint64_t high = 0;
    const qsizetype whole = page.size() / 8 * 8;
    for (qsizetype i = 0; i < whole; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, page.constData() + i, 8);
        high |= word;
    }
    for (qsizetype i = whole; i < page.size(); ++i) {
        high |= static_cast<unsigned char>(page[i]);
    }
    if ((high & 0x8080808080808080ULL) == 0) {
        return page;
    }
    return FileCodec::decode(page).text.toLower().toUtf8();
}

} // namespace

CrossReference::Listing CrossReference::list(const QString& folder) {
    Listing listing;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Unsorted)) {
        if (name.startsWith(QLatin1Char('~'))) {
            continue;
        }
        listing.names << name.toLower();
        // The files that the pattern "*.htm*" takes, as the folder listing matches it: in any
        // letter case.
        if (name.contains(QLatin1String(".htm"), Qt::CaseInsensitive)) {
            listing.pages << name;
        }
    }
    // By character code: the files as the table has always been ordered, the pages by name.
    std::sort(listing.names.begin(), listing.names.end());
    std::sort(listing.pages.begin(), listing.pages.end());
    return listing;
}

CrossReference::CrossReference(const QString& folder) : CrossReference(folder, list(folder)) {}

CrossReference::CrossReference(const QString& folder, Listing listing)
    : folder_(folder), names_(std::move(listing.names)), pages_(std::move(listing.pages)),
      matcher_(encoded(names_)), notedFor_(static_cast<std::size_t>(names_.size()), -1) {}

void CrossReference::scan(qsizetype i) {
    const QString& page = pages_[i];
    QByteArray bytes;
    if (const QString error = FileBytes::read(folder_ + QLatin1Char('/') + page, bytes);
        !error.isEmpty()) {
        unreadable_ << page + QStringLiteral(": ") + error;
        return;
    }
    matcher_.scan(searchable(std::move(bytes)), [&](std::size_t name) {
        if (notedFor_[name] == i) {
            return;
        }
        notedFor_[name] = i;
        notes_.push_back({static_cast<std::uint32_t>(name), static_cast<std::uint32_t>(i)});
    });
}

QString CrossReference::pad_to(const QString& s, int width) {
    return s.size() >= width ? s : s + QString(width - s.size(), QLatin1Char(' '));
}

template <typename Put>
void CrossReference::write(bool unused_only, const Lists& lists, Put&& put) const {
    const QString blanks(30, QLatin1Char(' '));
    const QString heading = pad_to(QStringLiteral("Resource File"), 30) +
                            QStringLiteral("|  References\r\n") + QString(61, QLatin1Char('_')) +
                            QStringLiteral("\r\n");
    put(QStringView(heading));
    for (std::size_t f = 0; f + 1 < lists.first.size(); ++f) {
        const std::size_t begin = lists.first[f], end = lists.first[f + 1];
        if (unused_only && end > begin) {
            continue;
        }
        const QString& name = names_[static_cast<qsizetype>(f)];
        put(QStringView(name));
        put(QStringView(blanks).first(30 - std::min<qsizetype>(name.size(), 30)));
        put(u"|  ");
        if (end == begin) {
            put(u"*** None ***");
        }
        for (std::size_t k = begin; k < end; ++k) {
            if (k > begin) {
                put(u",");
            }
            put(QStringView(pages_[lists.pages[k]]));
        }
        put(u"\r\n");
    }
    if (!unreadable_.isEmpty()) {
        put(u"\r\nPages that could not be read, and so were not searched:\r\n");
        for (const QString& page : unreadable_) {
            put(QStringView(page));
            put(u"\r\n");
        }
    }
}

QString CrossReference::report(bool unused_only) const {
    // The notes sorted by file, each file's pages staying in the order they were noted.
    Lists lists;
    lists.first.assign(static_cast<std::size_t>(names_.size()) + 1, 0);
    for (const Note& n : notes_) {
        ++lists.first[n.name + 1];
    }
    std::partial_sum(lists.first.cbegin(), lists.first.cend(), lists.first.begin());
    lists.pages.resize(notes_.size());
    std::vector<std::size_t> next(lists.first.cbegin(), lists.first.cend() - 1);
    for (const Note& n : notes_) {
        lists.pages[next[n.name]++] = n.page;
    }
    // Written into a text of its final length, measured first: a table of thousands of long
    // lines, put together piece by piece, would be copied again and again as it grew.
    qsizetype length = 0;
    write(unused_only, lists, [&](QStringView piece) { length += piece.size(); });
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    write(unused_only, lists,
          [&](QStringView piece) { out = std::copy(piece.cbegin(), piece.cend(), out); });
    return text;
}
