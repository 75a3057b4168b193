#include "SiteReport.h"

#include "checks/SiteCheck.h"

#include <QStringList>

namespace {

struct ReportSection {
    const char* kind;
    const char* heading;
};

// In the order a person would mend them: what is broken first, what is only noted last.
constexpr ReportSection kReportSections[] = {
    {"unreadable-file", "Files that could not be read"},
    {"missing-file", "References to files that are not there"},
    {"case-mismatch", "References in another letter case than the file's"},
    {"missing-fragment", "Fragments that name no id of their page"},
    {"img-no-alt", "Pictures without alt"},
    {"unreferenced-file", "Files nothing refers to"},
    {"outside-link", "Outside links (listed, not checked)"},
};

} // namespace

QString SiteReport::text(const SiteCheck& check) {
    const QString root = check.files().root() + QLatin1Char('/');
    const Problems& problems = check.problems();
    QString out;
    const auto line = [&out](const QString& s) { out += s + QStringLiteral("\r\n"); };
    line(QStringLiteral("Site check of ") + check.files().root());
    line(QStringLiteral("%1 files, %2 of them pages; %3 references; %4 findings.")
             .arg(check.files().files().size())
             .arg(check.page_count())
             .arg(check.reference_count())
             .arg(problems.size()));
    for (const ReportSection& section : kReportSections) {
        QStringList rows;
        for (const Problem& p : problems) {
            if (p.kind != QLatin1String(section.kind)) {
                continue;
            }
            QString where = p.file.startsWith(root) ? p.file.mid(root.size()) : p.file;
            if (p.line > 0) {
                where += QStringLiteral(":%1:%2").arg(p.line).arg(p.column);
            }
            rows << QStringLiteral("  ") + where + QStringLiteral("  ") + p.message;
        }
        if (rows.isEmpty()) {
            continue;
        }
        line(QString());
        line(QString::fromLatin1(section.heading) + QStringLiteral(" (%1)").arg(rows.size()));
        for (const QString& row : rows) {
            line(row);
        }
    }
    if (problems.isEmpty()) {
        line(QString());
        line(QStringLiteral("No problems found."));
    }
    return out;
}
