#include "StepLog.h"

namespace {
// A step's line stays readable however much a dialog said.
constexpr std::size_t kLongest = 600;
} // namespace

void StepLog::begin(std::int64_t number, const QString& what) {
    if (echo_ && number > 0) {
        std::printf("%s\n", entries_.at(static_cast<std::size_t>((number - 1) % kKept)).c_str());
    }
    number_ = number;
    std::string& entry = entries_.at(static_cast<std::size_t>(number % kKept));
    entry = std::to_string(number) + ": " + what.toStdString();
}

void StepLog::note(const QString& detail) {
    std::string& entry = entries_.at(static_cast<std::size_t>(number_ % kKept));
    if (entry.size() < kLongest) {
        QString line = detail;
        line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        entry += " | " + line.left(160).toStdString();
    }
}

void StepLog::print(std::FILE* out) const {
    std::fprintf(out, "soak walk: seed %llu, failed in step %lld; the last steps:\n",
                 static_cast<unsigned long long>(seed_), static_cast<long long>(number_));
    for (std::int64_t n = number_ - kKept + 1; n <= number_; ++n) {
        if (n >= 0) {
            std::fprintf(out, "  %s\n", entries_.at(static_cast<std::size_t>(n % kKept)).c_str());
        }
    }
    std::fflush(out);
}
