#pragma once

#include <QElapsedTimer>

// Lets the copy loop keep the windows alive: PumpMessages dispatches every pending event and
// returns without waiting. The loop calls it twice per 4096-byte block, far more often than
// anything on screen can change, and a full event-loop pass costs more than copying a block;
// so a call within Interval of the last real pass returns at once. A click on Cancel is thus
// dispatched at most Interval late, and the copy stops at the next block after that.
class MessagePump {
public:
    static constexpr int IntervalMs = 10;

    void PumpMessages();

private:
    QElapsedTimer m_sinceLastPass;
};
