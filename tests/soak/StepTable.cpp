/*
 * Picks a step by weighted draw and calls it, drawing afresh when it declines.
 */
#include "StepTable.h"

#include "RandomSource.h"

void StepTable::add(const QString& name, int weight, Take take) {
    entries_.append({name, weight, std::move(take)});
    total_ += weight;
}

QString StepTable::take_one(RandomSource& random) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        int n = random.below(total_);
        for (const Entry& e : entries_) {
            // With weights 30, 8 and 20, a draw of 33 passes the first and takes the second.
            if (n < e.weight) {
                if (e.take()) {
                    return e.name;
                }
                break;
            }
            n -= e.weight;
        }
    }
    return {};
}
