#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <vector>

// The ids of one page, kept in one piece for looking fragments up in: a site check holds those
// of every page until the end, and taking one piece per page apart is quicker than taking
// every id apart.
class PageIds {
public:
    PageIds() = default;
    explicit PageIds(const QSet<QString>& ids);
    bool contains(QStringView id) const;

private:
    QString text_;
    // Where each id stands in text_, sorted by the ids.
    std::vector<std::pair<qsizetype, qsizetype>> spans_;
};
