/*
 * Readies what all runs share: the caller's clock, or one counting milliseconds since it was made,
 * and the progress window's holder.
 */
#include "LongRun.h"

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

namespace {

LongRun::Clock monotonic() {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

LongRun::LongRun(QWidget* main, Clock clock)
    : QObject(main), clock_(clock ? std::move(clock) : monotonic()), progress_(main) {}
