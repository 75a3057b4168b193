#include "documents/PathNames.h"
#include "platform/Ui.h"
#include "shell/Main.h"

QString Main::locate_file(const QString& t, const QString& f, const QString& p, int check_file) {
    // Copying page components next to the page comes with the component choices.
    Q_UNUSED(check_file);
    Ui::FileRequest request{t, f, {}, {}, 1};
    if (!p.isEmpty()) {
        request.fileName = PathNames::strip_path(p);
        request.initialDir = PathNames::get_path(p);
    }
    const auto choice = ui_.openFile(request);
    if (!choice || choice->path.isEmpty()) {
        return {};
    }
    located_path = PathNames::get_path(choice->path);
    return choice->path;
}
