#pragma once

#include <QString>
#include <vector>

// Connections to a local socket that say nothing, as a stuck or hostile client makes them.
// They are closed when the flood goes.
class IdleFlood {
public:
    // Opens up to count connections; stops early when the server's queue
    // stays full for two seconds.
    IdleFlood(const QString& path, int count);
    ~IdleFlood();
    IdleFlood(const IdleFlood&) = delete;
    IdleFlood& operator=(const IdleFlood&) = delete;

    int Opened() const { return static_cast<int>(m_fds.size()); }
    // How many of them the server has closed.
    int ClosedByServer() const;

private:
    std::vector<int> m_fds;
};
