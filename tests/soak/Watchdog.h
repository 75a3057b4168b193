#pragma once

#include <atomic>
#include <thread>

class StepLog;

// Watches the walk's steps go by from a thread of its own: a walk stuck in one step (a modal
// loop nobody answers, a loop without end) is ended with its log printed.
class Watchdog {
public:
    explicit Watchdog(const StepLog& log);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch(const StepLog& log);

    std::atomic<bool> done_{false};
    std::thread thread_;
};
