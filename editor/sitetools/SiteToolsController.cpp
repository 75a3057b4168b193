/*
 * Wires three menu items to two tools that work on the folder of the current document. The
 * cross-reference scans the folder's pages in slices of a long run and puts the finished table
 * into a new document. The lower-casing goes in a fixed order: files are renamed on disk, open
 * documents take over the new paths, open pages have their references edited in their windows, and
 * the remaining pages are rewritten on disk. The map of old to new names made from the first step
 * drives all the later ones, and one message at the end reports the outcome.
 */
#include "SiteToolsController.h"

#include "documents/Child.h"
#include "documents/PathNames.h"
#include "longrun/LongRun.h"
#include "longrun/RunScope.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "sitetools/CrossReference.h"
#include "sitetools/LowerCaseNames.h"
#include "sitetools/LowerCaseReport.h"
#include "sitetools/PageReferences.h"
#include "sitetools/ReferenceRewriter.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>

SiteToolsController::SiteToolsController(Host& host, QObject* parent)
    : QObject(parent), host_(host) {
    connect(host_.menu_item(MenuItem::CrossRefA), &QAction::triggered, this,
            [this] { cross_reference(false); });
    connect(host_.menu_item(MenuItem::CrossRefU), &QAction::triggered, this,
            [this] { cross_reference(true); });
    connect(host_.menu_item(MenuItem::LowerCaseNames), &QAction::triggered, this,
            &SiteToolsController::lower_case_names);
}

// Both menu items share this path; unused_only affects just the title and the report, so the scan
// is the same for either. Nothing is created until the scan has finished: a refused or unfinished
// run returns without a new document.
void SiteToolsController::cross_reference(bool unused_only) {
    Child* doc = host_.current_child();
    if (host_.documents().isEmpty() || !doc || doc->noname) {
        host_.ui().message(QStringLiteral("The current document is not saved and therefore has no "
                                          "directory associated\nwith it.  Please open an existing "
                                          "document, or save this one, and try again."),
                           QStringLiteral("Cross-Reference Generator"), Ui::Icon::Information,
                           Ui::Buttons::Ok);
        return;
    }
    // The folder is taken from doc here and doc is not used again, which matters because the user
    // can go on working in the window during the run.
    CrossReference table(doc->pathname);
    {
        // The window stays usable while the pages are read; a long run shows how far it is.
        RunScope scope(host_.long_run());
        if (scope.refused()) {
            return;
        }
        qsizetype next = 0;
        // One call is one slice of work. The deadline is tested after a page, so each slice with
        // pages left scans at least one, and next carries the position over to the following
        // slice. With no pages the first call already returns true, which means done.
        const LongRun::Job job{[&table, &next](const QDeadlineTimer& deadline) {
                                   while (next < table.page_count()) {
                                       table.scan(next++);
                                       if (deadline.hasExpired()) {
                                           break;
                                       }
                                   }
                                   return next >= table.page_count();
                               },
                               [&next] { return next; },
                               {},
                               false};
        const LongRun::Shown shown{0, table.page_count(), QStringLiteral("Cross-Reference"),
                                   LongRun::kShowAfterMs};
        if (scope.run(job, shown) != LongRun::Outcome::Finished) {
            return;
        }
    }
    // The run's scope has closed by now. The current document is asked for again below, because
    // the table goes into the new one and not into the one the command started from.
    host_.do_new(1);
    Child* out = host_.current_child();
    QFont font = out->RTB1->font();
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    out->RTB1->setFont(font);
    out->filename = QStringLiteral("Cross-Reference Table: ") +
                    (unused_only ? QStringLiteral("Unused Files") : QStringLiteral("All Files"));
    // The new document is empty: its text is the table, with the table's own line breaks, put
    // in at the caret, which ends after it.
    out->RTB1->setFileText(table.report(unused_only));
    out->RTB1->setSelStart(out->RTB1->length());
    host_.do_status(1);
    host_.test_refocus();
}

void SiteToolsController::lower_case_names() {
    Child* doc = host_.current_child();
    if (host_.documents().isEmpty() || !doc || doc->pathname.isEmpty()) {
        host_.ui().message(
            QStringLiteral("You must have an open, saved document to use this feature."),
            QStringLiteral("Document not Saved"), Ui::Icon::Information, Ui::Buttons::Ok);
        return;
    }
    const Ui::Answer answer =
        host_.ui().message(QStringLiteral("Internet Servers care about the CASE of file names.\n"
                                          "Windows 95 doesn't care, not even a little bit.\n"
                                          "You can save yourself from mysterious bugs by\n"
                                          "converting all your file names to lowercase before\n"
                                          "trying to upload your page(s) onto the server.\n"
                                          "You must also use lowercase references in your pages.\n"
                                          "Do you want to do this now?"),
                           QStringLiteral("Convert File Names to lowercase"), Ui::Icon::Question,
                           Ui::Buttons::YesNoCancel);
    if (answer != Ui::Answer::Yes) {
        return;
    }
    // Folder and document list are held as local copies, as the loops below switch the current
    // document while they walk the list.
    const QString folder = doc->pathname;
    const QList<Child*> documents = host_.documents();
    const LowerCaseNames::Result result = LowerCaseNames::run(folder);
    // Open documents follow their files, so that saving one does not bring the old name back.
    Child* remembered = doc;
    // Keyed by bare file names, the form in which ReferenceRewriter looks up the last part of a
    // reference; full paths are built only to match open documents and recent files.
    QHash<QString, QString> renames;
    for (const LowerCaseNames::Renamed& r : result.renamed) {
        renames.insert(r.from, r.to);
        const QString from = folder + QLatin1Char('/') + r.from;
        const QString to = folder + QLatin1Char('/') + r.to;
        for (Child* open : documents) {
            if (!open->noname && open->filename == from) {
                open->filename = to;
                host_.setCurrentDocument(open);
                host_.do_status(1);
            }
        }
        host_.renameRecentFile(from, to);
    }
    // The file system here tells the old names from the new, so the pages must follow the
    // files too: those open are changed in their windows (each as one edit to undo, saved when
    // the user saves them), the others on disk.
    LowerCaseReport report;
    report.renamed = result.renamed;
    report.left_alone = result.left_alone;
    const ReferenceRewriter rewriter(folder, renames);
    QSet<QString> open;
    for (Child* page : documents) {
        if (page->noname || page->pathname != folder) {
            continue;
        }
        const QString name = PathNames::strip_path(page->filename);
        // Every saved page of the folder goes in, even one without a change, so that the pass over
        // the disk skips it and does not write behind the editor's back. The names are already the
        // new ones, since filename was updated above, and so match what the folder now lists.
        open.insert(name);
        if (!renames.isEmpty() && ReferenceRewriter::holds_references(name)) {
            host_.setCurrentDocument(page);
            if (rewrite_open_page(*page, rewriter)) {
                report.changed_open << name;
            }
        }
    }
    host_.setCurrentDocument(remembered);
    if (!renames.isEmpty()) {
        PageReferences::Result pages = PageReferences::rewrite(folder, rewriter, open);
        report.changed_on_disk = pages.rewritten;
        report.unchanged = std::move(pages.unchanged);
    }
    if (!report.empty()) {
        host_.ui().message(report.text(), QStringLiteral("Convert File Names to lowercase"),
                           report.warns() ? Ui::Icon::Warning : Ui::Icon::Information,
                           Ui::Buttons::Ok);
    }
}

// Computes all edits and both ends of the selection against the old text first, then replaces the
// ranges in one call and sets the selection last.
bool SiteToolsController::rewrite_open_page(Child& page, const ReferenceRewriter& rewriter) {
    RichTextBox* rtb = page.RTB1;
    // Positions in the control's text, one character a line break, as the edit takes them.
    const std::vector<ReferenceRewriter::Edit> edits = rewriter.edits(rtb->text());
    if (edits.empty()) {
        return false;
    }
    // Reached only when there is something to change, so an untouched page gets no undo step.
    host_.undo_push();
    // The selection stays on the text it was on.
    const auto moved = [&edits](qsizetype pos) {
        qsizetype shift = 0;
        for (const ReferenceRewriter::Edit& e : edits) {
            if (e.end > pos) {
                return e.start < pos ? e.start + shift : pos + shift;
            }
            shift += e.text.size() - (e.end - e.start);
        }
        return pos + shift;
    };
    const qsizetype start = moved(rtb->selStart());
    const qsizetype end = moved(rtb->selStart() + rtb->selLength());
    std::vector<RichTextBox::Replacement> pieces;
    pieces.reserve(edits.size());
    for (const ReferenceRewriter::Edit& e : edits) {
        pieces.push_back({e.start, e.end, e.text});
    }
    rtb->replaceRanges(pieces, {});
    rtb->setSelStart(static_cast<int>(start));
    // Never negative, as moved keeps positions in order; a selection wholly inside one replaced
    // name shrinks to a caret at its start.
    rtb->setSelLength(static_cast<int>(end - start));
    return true;
}
