/*
 * Loads the window on demand, feeds it range and position, and hands its stop flag back.
 */
#include "ProgressWindow.h"

#include "longrun/PBForm.h"

PBForm* ProgressWindow::pbform() {
    if (!form_) {
        form_ = new PBForm(main_);
    }
    return form_;
}

void ProgressWindow::unload_pbform() {
    // Deleting empties the QPointer, so the next pbform() makes a fresh window.
    delete form_;
}

bool ProgressWindow::visible() const {
    return form_ && form_->isVisible();
}

void ProgressWindow::pbar_setup(qsizetype a, qsizetype b, const QString& t) {
    // An empty range shows nothing.
    if (a >= b) {
        return;
    }
    PBForm* f = pbform();
    f->setMax(static_cast<double>(b));
    f->setMin(static_cast<double>(a));
    f->setValue(static_cast<double>(a));
    f->setWindowTitle(t);
    f->show();
}

bool ProgressWindow::pbar_val(qsizetype v) {
    PBForm* f = pbform();
    const auto value = static_cast<double>(v);
    // A position out of range leaves the bar alone; the stop flag is still reported.
    if (f->Min() <= value && value <= f->Max()) {
        f->setValue(value);
    }
    return f->cancelfl;
}
