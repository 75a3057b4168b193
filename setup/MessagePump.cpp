#include "MessagePump.h"

#include <QCoreApplication>

void MessagePump::PumpMessages() {
    if (m_sinceLastPass.isValid() && m_sinceLastPass.elapsed() < IntervalMs) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sinceLastPass.start();
}
