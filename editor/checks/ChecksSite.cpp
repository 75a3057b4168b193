// Check Site: the run of a site check through the one runner of long work, and its findings
// in the Problems list and as a report.

#include "checks/ChecksController.h"
#include "checks/ProblemsDock.h"
#include "checks/SiteCheck.h"
#include "checks/SiteReport.h"
#include "documents/Child.h"
#include "longrun/RunScope.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"
#include "textcontrol/RichTextBox.h"

void ChecksController::check_site() {
    Child* doc = host_.current_child();
    if (!doc || doc->noname) {
        host_.ui().message(QStringLiteral("The current document is not saved and therefore has no "
                                          "folder to check.\nPlease open a page of the site, or "
                                          "save this one, and try again."),
                           QStringLiteral("Check Site"), Ui::Icon::Information, Ui::Buttons::Ok);
        return;
    }
    SiteCheck check(doc->pathname, doc->filename);
    {
        RunScope scope(host_.long_run());
        if (scope.refused()) {
            return;
        }
        const LongRun::Job job{
            [&check](const QDeadlineTimer& deadline) { return check.run(deadline); },
            [&check] { return check.files_done(); },
            {},
            false};
        const LongRun::Shown shown{0, check.file_count(), QStringLiteral("Check Site"),
                                   LongRun::kShowAfterMs};
        // Cancelled, the check's workers stop as it goes, and the list stays as it was.
        if (scope.run(job, shown) != LongRun::Outcome::Finished) {
            return;
        }
    }
    site_folder_ = doc->pathname;
    site_report_ = SiteReport::text(check);
    dock_->setReportOffered(true);
    show_problems(check.problems());
}

void ChecksController::open_site_report() {
    if (site_report_.isEmpty()) {
        return;
    }
    const QString report = site_report_;
    host_.do_new(1);
    Child* out = host_.current_child();
    out->filename = QStringLiteral("Site Check: ") + site_folder_;
    out->RTB1->setFileText(report);
    out->RTB1->setSelStart(0);
    host_.do_status(1);
    host_.test_refocus();
}
