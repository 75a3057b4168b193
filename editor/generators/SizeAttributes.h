#pragma once

#include <QSize>
#include <QString>
#include <optional>

// A picture's tag given the width and height of the picture it now shows: a new picture keeps
// no size of the one it replaces, which would stretch it.
class SizeAttributes {
public:
    struct Resized {
        // The tag's place in the text and its new text.
        int start = 0;
        int length = 0;
        QString tag;
        // How far a position in the tag after `at` moves.
        int shift = 0;
    };
    // The tag around position at with width and height set to size: the values of those
    // already there replaced, the others added at its end. Empty when at is in no tag.
    static std::optional<Resized> resized(const QString& text, int at, QSize size);
};
