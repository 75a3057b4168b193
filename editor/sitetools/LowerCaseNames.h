#pragma once

#include <QString>
#include <vector>

// Renames the ordinary files of a folder (not hidden, not in sub-folders) to their lower-case
// names. No file is ever replaced: where the lower-case name is another file's, both stay.
class LowerCaseNames {
public:
    struct Renamed {
        QString from;
        QString to;
    };
    struct LeftAlone {
        QString name;
        QString reason;
    };
    struct Result {
        std::vector<Renamed> renamed;
        std::vector<LeftAlone> left_alone;
    };
    static Result run(const QString& folder);
};
