#pragma once

#include <QString>

class SiteCheck;

// A finished site check as a document to read, keep or print: a heading with the folder and
// the counts, then the findings grouped by kind, the worst first, each with its file below the
// folder, its line and its column. Lines end in CR LF, as the site tools' other reports.
class SiteReport {
public:
    static QString text(const SiteCheck& check);
};
