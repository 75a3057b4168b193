/*
 * Polls the step counter of the log from a second thread. When the count stands still for more
 * than kHung, it prints the step's number and the log to stderr and ends the process with code 1.
 */
#include "Watchdog.h"

#include "StepLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
// A step that takes this long has hung the program; the slowest take seconds.
constexpr auto kHung = std::chrono::minutes(3);
} // namespace

// The thread starts inside this initialiser and reads done_ at once, which works because done_ is
// declared before thread_. The log must outlive the watchdog.
Watchdog::Watchdog(const StepLog& log) : thread_([this, &log] { watch(log); }) {}

Watchdog::~Watchdog() {
    done_ = true;
    thread_.join();
}

void Watchdog::watch(const StepLog& log) {
    std::int64_t seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!done_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::int64_t now = log.steps();
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > kHung) {
            std::fprintf(stderr, "soak walk: step %lld hangs\n", static_cast<long long>(now));
            log.print(stderr);
            // Ends the process without running destructors or exit handlers, which might wait for
            // the hung thread.
            std::_Exit(1);
        }
    }
}
