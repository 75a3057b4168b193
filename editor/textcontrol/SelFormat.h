#pragma once

#include <QString>
#include <optional>

// The character and paragraph formatting of a range of the text control, in the control's own
// terms. A property that is mixed over the range is empty ("null"); over one character every
// property is set.
struct SelFormat {
    // Paragraph alignment codes.
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kCenter = 2;

    std::optional<QString> name;
    // Points.
    std::optional<float> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strike;
    // 0x00BBGGRR.
    std::optional<qint32> color;
    std::optional<int> alignment;
    // Twips.
    std::optional<int> leftIndent;
    std::optional<int> firstIndent;

    bool operator==(const SelFormat&) const = default;
};
