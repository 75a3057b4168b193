#pragma once

#include <QString>
#include <vector>

// Connections to a local socket that say nothing, as a stuck or hostile client makes them.
// They are closed when the flood goes. While a full queue drains, events are handled, so that
// a server in the test's own process goes on taking connections.
class IdleFlood {
public:
    // Opens up to count connections; stops early when the server's queue stays full for two
    // seconds.
    IdleFlood(const QString& path, int count);
    ~IdleFlood();
    IdleFlood(const IdleFlood&) = delete;
    IdleFlood& operator=(const IdleFlood&) = delete;

    int opened() const { return static_cast<int>(fds_.size()); }
    // How many of them the server has closed.
    int closedByServer() const;

private:
    std::vector<int> fds_;
};
