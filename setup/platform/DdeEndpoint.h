#pragma once

#include <QString>
#include <optional>

// Where the sockets of DDE services live. A service is reachable through the socket file
// <runtime>/dde/<service>, where <runtime> is $XDG_RUNTIME_DIR or, when that is unset, the
// user's cache folder. The dde folder must belong to the user and be closed to everybody else:
// whoever can reach a socket can send commands to the service, so the folder is the access check.
class DdeEndpoint {
public:
    // A service name becomes a file name, so it is limited to letters, digits, '.', '-' and '_'.
    static bool IsValidService(const QString& service);

    // Creates the folder when missing. Empty, with error set, when it is missing and cannot be
    // made, or is not private to the user.
    static std::optional<QString> SocketFolder(QString& error);

    static std::optional<QString> SocketPath(const QString& service, QString& error);
};
