#pragma once

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

// The last steps of the walk, each with what the program asked and was answered during it, so
// that a failing walk can say how it got there. Printing needs no allocation, so that a
// sanitizer's last moments or a watchdog can still do it.
class StepLog {
public:
    static constexpr int kKept = 50;

    explicit StepLog(std::uint64_t seed) : seed_(seed) {}

    // With echo on, each step and each of its details is printed as it comes, to follow a
    // replay.
    void set_echo(bool echo) { echo_ = echo; }
    void begin(std::int64_t number, const QString& what);
    // Adds a detail to the step under way: a dialog's answer, a check's finding.
    void note(const QString& detail);
    std::int64_t steps() const { return number_; }
    // The seed, the steps taken and the last steps, oldest first.
    void print(std::FILE* out) const;

private:
    void echo(const std::string& text) const;

    std::uint64_t seed_;
    bool echo_ = false;
    // Read by the watchdog's thread too.
    std::atomic<std::int64_t> number_{0};
    std::array<std::string, kKept> entries_;
};
