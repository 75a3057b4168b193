/*
 * Draws numbers, choices and text from one seeded engine. The other methods rest on below and
 * between, so an added, dropped or reordered call shifts the results of those after it.
 */
#include "RandomSource.h"

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

int RandomSource::below(int n) {
    if (n <= 0) {
        return 0;
    }
    // The engine's sequence is fixed by the C++ standard, while the library's distributions may
    // differ between implementations; a plain remainder keeps a seed's results the same.
    return static_cast<int>(engine_() % static_cast<std::uint64_t>(n));
}

int RandomSource::between(int lowest, int highest) {
    if (highest <= lowest) {
        return lowest;
    }
    // Worked out in 64 bits, because the full int range spans 4294967296 values.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(highest) - lowest) + 1;
    return static_cast<int>(lowest + static_cast<std::int64_t>(engine_() % span));
}

bool RandomSource::chance(int percent) {
    // The draw is 0 to 99, so 0 never succeeds and 100 always does.
    return below(100) < percent;
}

QString RandomSource::pick(const QStringList& list) {
    return list.isEmpty() ? QString() : list.at(below(static_cast<int>(list.size())));
}

QString RandomSource::typed(int longest) {
    static const QString pieces[] = {
        QStringLiteral("a"),       QStringLiteral("Z"),      QStringLiteral("word "),
        QStringLiteral("<p>"),     QStringLiteral("</p>"),   QStringLiteral("\""),
        QStringLiteral("#FF00AA"), QStringLiteral("\t"),     QStringLiteral("|"),
        QStringLiteral("`"),       QStringLiteral("\u00e9"), QStringLiteral("\u20ac"),
        QStringLiteral("\u00df"),  QStringLiteral("\u0142"), QStringLiteral("\u2603"),
        QStringLiteral("img.gif"), QStringLiteral("^p"),     QStringLiteral(" "),
        QStringLiteral("1"),       QStringLiteral("<Td>")};
    constexpr int kPieces = sizeof(pieces) / sizeof(pieces[0]);
    QString text;
    // Counts pieces, not characters: a longest of 3 can give 21 characters.
    const int n = between(1, longest);
    for (int i = 0; i < n; ++i) {
        text += pieces[below(kPieces)];
    }
    return text;
}
