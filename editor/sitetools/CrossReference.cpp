#include "CrossReference.h"

#include "platform/FileBytes.h"
#include "platform/FileCodec.h"

#include <QDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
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
    : folder_(folder), names_(std::move(listing.names)),
      references_(static_cast<std::size_t>(names_.size())), pages_(std::move(listing.pages)),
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
        QString& list = references_[name];
        if (!list.isEmpty()) {
            list += QLatin1Char(',');
        }
        list += page;
    });
}

QString CrossReference::pad_to(const QString& s, int width) {
    return s.size() >= width ? s : s + QString(width - s.size(), QLatin1Char(' '));
}

QString CrossReference::report(bool unused_only) const {
    const QString newline = QStringLiteral("\r\n");
    QString text = pad_to(QStringLiteral("Resource File"), 30) + QStringLiteral("|  References") +
                   newline + QString(61, QLatin1Char('_')) + newline;
    for (qsizetype i = 0; i < names_.size(); ++i) {
        const QString& list = references_[static_cast<std::size_t>(i)];
        if (unused_only && !list.isEmpty()) {
            continue;
        }
        text += pad_to(names_[i], 30) + QStringLiteral("|  ") +
                (list.isEmpty() ? QStringLiteral("*** None ***") : list) + newline;
    }
    if (!unreadable_.isEmpty()) {
        text += newline +
                QStringLiteral("Pages that could not be read, and so were not searched:") + newline;
        for (const QString& page : unreadable_) {
            text += page + newline;
        }
    }
    return text;
}
