#include "longrun/LongRun.h"
#include "longrun/ProgressWindow.h"
#include "shell/Main.h"

// The progress window's operations under their own names; the window belongs to the one runner
// of long work, which every long operation goes through.

LongRun& Main::long_run() {
    return *long_run_;
}

PBForm* Main::pbform() {
    return long_run_->progress().form();
}

void Main::unload_pbform() {
    long_run_->progress().unload();
}

void Main::pbar_setup(qsizetype a, qsizetype b, const QString& t) {
    long_run_->progress().setup(a, b, t);
}

bool Main::pbar_val(qsizetype v) {
    return long_run_->progress().val(v);
}
