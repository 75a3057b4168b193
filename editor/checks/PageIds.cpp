/*
 * Packs a page's ids into one string and answers lookups by binary search over the spans sorted by
 * the text they cover.
 */
#include "PageIds.h"

#include <algorithm>

PageIds::PageIds(const QSet<QString>& ids) {
    qsizetype size = 0;
    for (const QString& id : ids) {
        size += id.size();
    }
    text_.reserve(size);
    spans_.reserve(static_cast<std::size_t>(ids.size()));
    for (const QString& id : ids) {
        spans_.emplace_back(text_.size(), id.size());
        text_ += id;
    }
    // Taken once text_ is complete; the sort moves only the spans, never the text.
    const QStringView text(text_);
    std::sort(spans_.begin(), spans_.end(), [text](const auto& a, const auto& b) {
        return text.sliced(a.first, a.second) < text.sliced(b.first, b.second);
    });
}

bool PageIds::contains(QStringView id) const {
    const QStringView text(text_);
    const auto at = std::lower_bound(spans_.cbegin(), spans_.cend(), id,
                                     [text](const auto& span, QStringView key) {
                                         return text.sliced(span.first, span.second) < key;
                                     });
    // lower_bound gives the first id not less than the key, so equality still has to be tested.
    return at != spans_.cend() && text.sliced(at->first, at->second) == id;
}
