/*
 * Writes a SiteCheck's findings as plain text. Each finding is sorted, in one pass, into the block
 * of its kind in kReportSections, and the blocks are then joined in that table's order. Inside a
 * block the rows keep the order of check.problems(), so nothing is sorted here, and the check is
 * only read.
 */
#include "SiteReport.h"

#include "checks/SiteCheck.h"

#include <QStringList>
#include <array>
#include <iterator>

namespace {

// kind must match Problem::kind letter for letter, as it is what a finding is sorted by; a new
// kind needs its own entry to be listed.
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

// The check should be done() first, as its problems are complete only then.
QString SiteReport::text(const SiteCheck& check) {
    // The closing slash makes the prefix test below match whole folder names: with "/site/" the
    // file "/site/img/a.html" becomes "img/a.html", while "/site2/a.html" is left whole.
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
    // Each finding's row, under its kind's heading, in one pass.
    constexpr std::size_t kKinds = std::size(kReportSections);
    std::array<QString, kKinds> rows;
    std::array<qsizetype, kKinds> counts{};
    for (const Problem& p : problems) {
        std::size_t k = 0;
        while (k < kKinds && p.kind != QLatin1String(kReportSections[k].kind)) {
            ++k;
        }
        if (k == kKinds) {
            continue;
        }
        QString& row = rows[k];
        row += QLatin1String("  ");
        row +=
            p.file.startsWith(root) ? QStringView(p.file).sliced(root.size()) : QStringView(p.file);
        // A line of 0 or less means the finding concerns the file as a whole, so no place is
        // written.
        if (p.line > 0) {
            row += QLatin1Char(':') + QString::number(p.line) + QLatin1Char(':') +
                   QString::number(p.column);
        }
        row += QLatin1String("  ");
        row += p.message;
        row += QLatin1String("\r\n");
        ++counts[k];
    }
    for (std::size_t k = 0; k < kKinds; ++k) {
        if (counts[k] == 0) {
            continue;
        }
        line(QString());
        line(QString::fromLatin1(kReportSections[k].heading) +
             QStringLiteral(" (%1)").arg(counts[k]));
        // The rows already end in CR LF, so they are added without line().
        out += rows[k];
    }
    if (problems.isEmpty()) {
        line(QString());
        line(QStringLiteral("No problems found."));
    }
    return out;
}
