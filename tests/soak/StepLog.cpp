/*
 * Keeps the last steps in a ring of strings: begin() overwrites the slot at number % kKept, note()
 * appends to that slot, and print() reads the slots back.
 */
#include "StepLog.h"

namespace {
// A step's line stays readable however much a dialog said.
constexpr std::size_t kLongest = 600;
} // namespace

void StepLog::begin(std::int64_t number, const QString& what) {
    number_ = number;
    std::string& entry = entries_.at(static_cast<std::size_t>(number % kKept));
    entry = std::to_string(number) + ": " + what.toStdString();
    echo(std::string(number > 0 ? "\n" : "") + entry);
}

void StepLog::note(const QString& detail) {
    std::string& entry = entries_.at(static_cast<std::size_t>(number_ % kKept));
    // Tested before appending, so an entry can pass kLongest by one detail, which is cut to 160
    // characters first.
    if (entry.size() < kLongest) {
        QString line = detail;
        line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        const std::string more = " | " + line.left(160).toStdString();
        entry += more;
        echo(more);
    }
}

void StepLog::echo(const std::string& text) const {
    if (echo_) {
        std::fputs(text.c_str(), stdout);
        // A step that kills the program without a word is then the last one printed.
        std::fflush(stdout);
    }
}

void StepLog::print(std::FILE* out) const {
    std::fprintf(out, "soak walk: seed %llu, failed in step %lld; the last steps:\n",
                 static_cast<unsigned long long>(seed_), static_cast<long long>(number_));
    // At step 120 this prints 71 to 120. Before step 49 the range starts below zero, and those
    // numbers are skipped.
    for (std::int64_t n = number_ - kKept + 1; n <= number_; ++n) {
        if (n >= 0) {
            std::fprintf(out, "  %s\n", entries_.at(static_cast<std::size_t>(n % kKept)).c_str());
        }
    }
    std::fflush(out);
}
