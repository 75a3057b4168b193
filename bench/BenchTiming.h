#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// What every benchmark measures with: wall-clock milliseconds of one call, and the median of
// several, which one slow round on a busy machine does not move.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double timeMs(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}
