#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <random>

// The walk's one source of chance: everything it decides comes from here, so that a seed
// replays the same walk.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);

    // 0 to n-1; 0 when n is not positive.
    int below(int n);
    // lowest to highest, both included.
    int between(int lowest, int highest);
    bool chance(int percent);
    QString pick(const QStringList& list);
    // Text a user might type: letters, markup, tabs, the template marks "|" and "`", accented
    // letters of both encodings the program reads, and characters only UTF-8 holds.
    QString typed(int longest);

private:
    std::mt19937_64 engine_;
};
