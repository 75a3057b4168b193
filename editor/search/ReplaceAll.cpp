#include "ReplaceAll.h"

#include <algorithm>

ReplaceAll::ReplaceAll(QString text, TextFind find, QString with, qsizetype from, qsizetype to)
    : text_(std::move(text)), find_(std::move(find)), with_(std::move(with)),
      pos_(std::clamp<qsizetype>(from, 0, text_.size())),
      to_(std::clamp<qsizetype>(to, 0, text_.size())),
      before_(pos_ > 0 ? text_[pos_ - 1] : QChar()) {}

bool ReplaceAll::find_more(const QDeadlineTimer& deadline) {
    const qsizetype n = find_.what().size();
    while (!done_) {
        const qsizetype at = find_.in(text_, pos_, to_, before_);
        if (at < 0) {
            done_ = true;
            break;
        }
        const QChar beforeMatch = at == pos_ ? before_ : text_[at - 1];
        before_ = with_.isEmpty() ? beforeMatch : with_.back();
        matches_.push_back(at);
        pos_ = at + n;
        if (deadline.hasExpired()) {
            break;
        }
    }
    return done_;
}

namespace {

void noteBreaks(QStringView part, qsizetype offset, std::vector<qsizetype>& sources) {
    for (qsizetype at = part.indexOf(u'\n'); at >= 0; at = part.indexOf(u'\n', at + 1)) {
        sources.push_back(offset + at);
    }
}

} // namespace

ReplaceAll::Edit ReplaceAll::edit() const {
    Edit e;
    if (matches_.empty()) {
        e.start = e.end = e.caret = pos_;
        return e;
    }
    const qsizetype n = find_.what().size();
    const QStringView text(text_);
    e.start = matches_.front();
    e.end = matches_.back() + n;
    e.text.reserve(e.end - e.start + count() * growth());
    const qsizetype withBreaks = with_.count(u'\n');
    qsizetype copied = e.start;
    for (const qsizetype at : matches_) {
        const QStringView kept = text.sliced(copied, at - copied);
        noteBreaks(kept, copied, e.breakSources);
        e.text += kept;
        e.text += with_;
        e.breakSources.insert(e.breakSources.end(), static_cast<std::size_t>(withBreaks), at);
        copied = at + n;
    }
    e.caret = e.start + e.text.size();
    return e;
}
