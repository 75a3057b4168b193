#pragma once

#include <QString>
#include <vector>

// Renames the ordinary files of a folder (not hidden, not in sub-folders) to their lower-case
// names. No file is ever replaced: where the lower-case name is another file's, both stay. A
// name that is not valid UTF-8 is not text and has no lower case: that file stays as it is.
class LowerCaseNames {
public:
    struct Renamed {
        QString from;
        QString to;
    };
    struct LeftAlone {
        // As shown to the user: the bytes that are not UTF-8 written as \xHH.
        QString name;
        QString reason;
    };
    struct Result {
        std::vector<Renamed> renamed;
        std::vector<LeftAlone> left_alone;
    };
    static Result run(const QString& folder);
};
