#pragma once

#include "sitetools/LowerCaseNames.h"
#include "sitetools/PageReferences.h"

#include <QStringList>
#include <vector>

// What the lowering of a folder's file names did, told in one message: the files renamed, the
// pages whose references follow them (on disk, or in the editor, still to be saved), and what
// was left as it was, with the reason.
struct LowerCaseReport {
    std::vector<LowerCaseNames::Renamed> renamed;
    std::vector<LowerCaseNames::LeftAlone> left_alone;
    QStringList changed_on_disk;
    QStringList changed_open;
    std::vector<PageReferences::Unchanged> unchanged;

    bool empty() const;
    // Whether anything was left undone.
    bool warns() const;
    QString text() const;
};
