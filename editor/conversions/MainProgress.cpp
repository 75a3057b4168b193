#include "conversions/PBForm.h"
#include "shell/Main.h"

// The progress window's two operations. Every caller works out its range, calls pbar_setup,
// polls pbar_val once per step and unloads the window at its end, cancelled or not.

PBForm* Main::pbform() {
    if (!pbform_) {
        pbform_ = new PBForm(this);
    }
    return pbform_;
}

void Main::unload_pbform() {
    delete pbform_;
}

void Main::pbar_setup(qsizetype a, qsizetype b, const QString& t) {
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

bool Main::pbar_val(qsizetype v) {
    PBForm* f = pbform();
    const auto value = static_cast<double>(v);
    if (f->Min() <= value && value <= f->Max()) {
        f->setValue(value);
    }
    return f->cancelfl;
}
