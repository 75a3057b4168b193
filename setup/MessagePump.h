#pragma once

#include <QElapsedTimer>

// Lets the copy loop keep the windows alive: PumpMessages dispatches every pending event and
// returns without waiting. The loop calls it twice per 4096-byte block, far more often than
// anything on screen can change, and a full event-loop pass costs more than copying a block;
// so a call within the interval of the last real pass returns at once. A click on Cancel is thus
// dispatched at most the interval late, and the copy stops at the next block after that.
class MessagePump {
public:
    static constexpr int DefaultIntervalMs = 10;

    explicit MessagePump(int intervalMs = DefaultIntervalMs) : m_intervalMs(intervalMs) {}

    void PumpMessages();

private:
    int m_intervalMs;
    QElapsedTimer m_sinceLastPass;
};
