#include "LineDirection.h"

#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>
#include <optional>

namespace {

// Where the first character with a direction of its own lies in text[from, to), or `to`.
// Nullopt where an isolate before it would make the text layout look past that character.
std::optional<qsizetype> firstStrong(QStringView text, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
        switch (text[i].direction()) {
        case QChar::DirL:
        case QChar::DirR:
        case QChar::DirAL:
            return i;
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return std::nullopt;
        default:
            break;
        }
    }
    return to;
}

} // namespace

QTextOption LineDirection::of(QTextOption option, const QTextLayout& layout, int at, int removed,
                              int added) {
    const QStringView text = layout.engine()->layoutData->string;
    const qsizetype length = text.size();
    if (option.textDirection() != Qt::LayoutDirectionAuto) {
        return option;
    }
    const bool known =
        layout_ == &layout && removed >= 0 && length_ == length - added + removed && strong_ >= 0;
    std::optional<qsizetype> strong;
    if (known && strong_ < at) {
        strong = strong_;
    } else if (known && strong_ >= at + removed) {
        // The edit comes before it: the first strong character is the one typed, or still it.
        strong = firstStrong(text, at, at + added);
        if (strong == at + added) {
            strong = strong_ + added - removed;
        }
    } else {
        strong = firstStrong(text, known ? at : 0, length);
    }
    layout_ = &layout;
    length_ = length;
    strong_ = strong.value_or(-1);
    if (strong) {
        option.setTextDirection(*strong < length && text[*strong].direction() != QChar::DirL
                                    ? Qt::RightToLeft
                                    : Qt::LeftToRight);
    }
    return option;
}
