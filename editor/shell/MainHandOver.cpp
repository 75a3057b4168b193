#include "Main.h"

#include <QApplication>
#include <QTimer>

namespace {
// How often names that came during a modal dialog look again whether it is gone.
constexpr int kRetryMs = 200;
} // namespace

void Main::open_handed_over(const QStringList& names) {
    // A modal dialog (a file chooser, a question before closing) works on the current document;
    // opening another one under it would change which document that is.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kRetryMs, this, [this, names] { open_handed_over(names); });
        return;
    }
    for (const QString& name : names) {
        open_pattern(name);
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
