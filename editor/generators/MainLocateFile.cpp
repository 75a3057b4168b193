/*
 * Lets the user pick a file for the page and returns the text that is to name it there.
 * locate_file has test_autocopy settle the copy mode, shows the open dialog, then gives the choice
 * to do_autocopy if the page's mode asks for a copy. The mode lives in the page's autocopy field,
 * so it must be settled before it is read. An empty result means that the user cancelled along the
 * way.
 */
#include "documents/Child.h"
#include "documents/PathNames.h"
#include "generators/AutoCopy.h"
#include "generators/autocopy_dialog.h"
#include "platform/Ui.h"
#include "shell/Main.h"

#include <QFileInfo>

namespace {

// The page's folder, when a page is open and has one.
bool has_folder(const Child* doc) {
    return doc && !doc->pathname.isEmpty();
}

// Modes 1 and 2 copy; 0, 3 and 4 leave the file where it is.
bool copies_components(const Child* doc) {
    return has_folder(doc) && (doc->autocopy == 1 || doc->autocopy == 2);
}

} // namespace

QString Main::locate_file(const QString& t, const QString& f, const QString& p, int check_file) {
    // Only 2 stops the search. After 0 or 7 the user still picks a file, which is then named by
    // its full path if the page has no folder.
    const int answer = check_file != 0 ? test_autocopy() : 0;
    if (answer == 2) {
        return {};
    }
    Ui::FileRequest request{t, f, {}, {}, 1};
    if (!p.isEmpty()) {
        request.fileName = PathNames::strip_path(p);
        request.initialDir = PathNames::get_path(p);
    }
    const auto choice = ui_.openFile(request);
    if (!choice || choice->path.isEmpty()) {
        return {};
    }
    // Taken from the choice before any copy, so it is the source folder and not the page's.
    located_path = PathNames::get_path(choice->path);
    if (check_file != 0 && copies_components(current_child())) {
        return do_autocopy(choice->path);
    }
    return choice->path;
}

// Returns 0 when there is no page or it stays without a folder, 1 to go on, 2 for Cancel and 7
// when the user declines to save.
int Main::test_autocopy() {
    Child* doc = current_child();
    if (!doc) {
        return 0;
    }
    int r = 1;
    if (doc->pathname.isEmpty()) {
        if (!doc->notified_about_autocopy) {
            switch (ui_.message(QStringLiteral("It is good practice to save your file before "
                                               "attaching other files to it.\n"
                                               "Do you want to save your file now?"),
                                QStringLiteral("File not saved"), Ui::Icon::Question,
                                Ui::Buttons::YesNoCancel)) {
            case Ui::Answer::Yes:
                r = do_saveas(false) ? 1 : 0;
                break;
            case Ui::Answer::No:
                r = 7;
                break;
            default:
                r = 2;
                break;
            }
            // Set after every answer, so a page without a folder is asked about once; later calls
            // return 0.
            doc->notified_about_autocopy = true;
        } else {
            r = 0;
        }
    }
    // Modes 1 and 4 are lasting answers and skip the dialog. Modes 2 and 3 held for one file, so
    // they are asked again.
    if (r == 1 && (doc->autocopy == 0 || doc->autocopy == 2 || doc->autocopy == 3)) {
        hide_the_toolbars();
        autocopy_dialog dialog(*this, doc->pathname);
        dialog.exec();
        if (dialog_resp == -1) {
            r = 2;
        } else {
            doc->autocopy = dialog_resp;
        }
        float_the_toolbars();
    }
    return r;
}

// Returns the bare name once the file is in the page's folder, or src unchanged when it is not.
QString Main::do_autocopy(const QString& src) {
    Child* doc = current_child();
    if (!has_folder(doc)) {
        return src;
    }
    const QString n = AutoCopy::copied_name(src);
    const QString target = doc->pathname + QLatin1Char('/') + n;
    bool copy = true;
    // exists() follows a link and is false for one whose target is gone; isSymLink() catches that
    // case.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        // With equal stamps nothing is asked or copied. Any answer but Yes keeps the file already
        // there, and n then names that one.
        copy = !AutoCopy::same_stamp(src, target) &&
               ui_.message(QStringLiteral("This is a new file with the same name\n"
                                          "as one in your working directory. OK to Auto Copy?"),
                           QStringLiteral("Source and Destination Files have the Same Name"),
                           Ui::Icon::Question, Ui::Buttons::YesNoCancel) == Ui::Answer::Yes;
    }
    if (copy) {
        if (const QString error = AutoCopy::copy(src, target); !error.isEmpty()) {
            // The page then names the file where it is: a bare name would name nothing.
            ui_.message(QStringLiteral("Unable to copy ") + src + QStringLiteral(" to ") + target +
                            QStringLiteral(":\n") + error,
                        QStringLiteral("Auto Copy"), Ui::Icon::Critical, Ui::Buttons::Ok);
            return src;
        }
    }
    return n;
}
