#include "NameMatcher.h"

#include <algorithm>
#include <deque>

NameMatcher::NameMatcher(const std::vector<QByteArray>& names) : sameName_(names.size(), -1) {
    for (const QByteArray& name : names) {
        for (const char c : name) {
            auto& cls = byteClass_[static_cast<unsigned char>(c)];
            if (cls == 0) {
                cls = static_cast<std::uint16_t>(classes_++);
            }
        }
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        byteClass_[c] = byteClass_[c - 'A' + 'a'];
    }
    // The trie of the names, by state number in order of making; -1 marks a missing edge.
    std::vector<std::int32_t> next(classes_, -1);
    std::vector<std::int32_t> ends(1, -1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::int32_t state = 0;
        for (const char c : names[i]) {
            const std::size_t edge = static_cast<std::size_t>(state) * classes_ +
                                     byteClass_[static_cast<unsigned char>(c)];
            if (next[edge] < 0) {
                next[edge] = static_cast<std::int32_t>(ends.size());
                ends.push_back(-1);
                next.resize(next.size() + classes_, -1);
            }
            state = next[edge];
        }
        longest_ = std::max(longest_, static_cast<std::size_t>(names[i].size()));
        // An empty name would be found everywhere; it must not end at the root.
        if (state > 0) {
            sameName_[i] = ends[state];
            ends[state] = static_cast<std::int32_t>(i);
        }
    }
    // Breadth first, each state's missing edges follow its failure state's, which is done
    // already, so the table answers every byte in one step.
    const std::size_t states = ends.size();
    std::vector<std::int32_t> failure(states, 0);
    std::vector<std::int32_t> dictionary(states, 0);
    std::vector<std::int32_t> order;
    order.reserve(states);
    std::deque<std::int32_t> queue;
    for (std::size_t c = 0; c < classes_; ++c) {
        if (next[c] < 0) {
            next[c] = 0;
        } else {
            queue.push_back(next[c]);
        }
    }
    while (!queue.empty()) {
        const std::int32_t s = queue.front();
        queue.pop_front();
        order.push_back(s);
        const std::int32_t f = failure[s];
        dictionary[s] = ends[f] >= 0 ? f : dictionary[f];
        for (std::size_t c = 0; c < classes_; ++c) {
            std::int32_t& to = next[static_cast<std::size_t>(s) * classes_ + c];
            const std::int32_t fallback = next[static_cast<std::size_t>(f) * classes_ + c];
            if (to < 0) {
                to = fallback;
            } else {
                failure[to] = fallback;
                queue.push_back(to);
            }
        }
    }
    // Renumbered: the root, the silent states by depth, then the states that find a name.
    auto finds = [&](std::int32_t s) { return ends[s] >= 0 || dictionary[s] > 0; };
    std::vector<std::int32_t> number(states, 0);
    std::uint32_t counted = 1;
    for (const std::int32_t s : order) {
        if (!finds(s)) {
            number[s] = static_cast<std::int32_t>(counted++);
        }
    }
    reportFrom_ = counted * classes_;
    for (const std::int32_t s : order) {
        if (finds(s)) {
            number[s] = static_cast<std::int32_t>(counted++);
        }
    }
    delta_.resize(states * classes_);
    ends_.assign(states, -1);
    dictionary_.assign(states, 0);
    for (std::size_t s = 0; s < states; ++s) {
        const auto n = static_cast<std::size_t>(number[s]);
        for (std::size_t c = 0; c < classes_; ++c) {
            delta_[n * classes_ + c] =
                static_cast<std::uint32_t>(number[next[s * classes_ + c]]) * classes_;
        }
        ends_[n] = ends[s];
        dictionary_[n] = number[dictionary[s]];
    }
}

void NameMatcher::states_reached(const QByteArray& text, std::vector<std::uint32_t>& hits) const {
    const auto* const p = reinterpret_cast<const unsigned char*>(text.constData());
    const auto size = static_cast<std::size_t>(text.size());
    const std::uint32_t* const delta = delta_.data();
    const std::uint32_t reportFrom = reportFrom_;
    // Written out in each walk: called, the step costs more than it does.
    auto step = [&](std::uint32_t at, unsigned char c) __attribute__((always_inline)) {
        at = delta[at + byteClass_[c]];
        if (at >= reportFrom) [[unlikely]] {
            hits.push_back(at / classes_);
        }
        return at;
    };
    // Each step waits for the table entry the previous one chose, so one walk leaves the
    // processor idle most of the time: the text is cut into four parts walked side by side.
    // Each part runs on for the longest name less one byte, so that a name across a cut is
    // found whole in the part it starts in; one found twice is told twice.
    const std::size_t overlap = longest_ > 0 ? longest_ - 1 : 0;
    const std::size_t part = size / 4;
    if (part <= overlap) {
        std::uint32_t at = 0;
        for (std::size_t i = 0; i < size; ++i) {
            at = step(at, p[i]);
        }
        return;
    }
    std::uint32_t a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    for (std::size_t i = 0; i < part; ++i) {
        a0 = step(a0, p[i]);
        a1 = step(a1, p[part + i]);
        a2 = step(a2, p[2 * part + i]);
        a3 = step(a3, p[3 * part + i]);
    }
    const std::uint32_t ends[] = {a0, a1, a2, a3};
    for (std::size_t k = 0; k < 4; ++k) {
        std::uint32_t at = ends[k];
        const std::size_t stop = k == 3 ? size : std::min(size, (k + 1) * part + overlap);
        for (std::size_t i = (k + 1) * part; i < stop; ++i) {
            at = step(at, p[i]);
        }
    }
}
