/*
 * Dispatches Qt's pending events, counting the interval from the end of the last pass.
 */
#include "MessagePump.h"

#include <QCoreApplication>

void MessagePump::PumpMessages() {
    if (m_sinceLastPass.isValid() && m_sinceLastPass.elapsed() < m_intervalMs) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sinceLastPass.start();
}
