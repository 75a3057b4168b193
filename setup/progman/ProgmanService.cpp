/*
 * Carries out an execute string against the menu in three steps: parse everything, run the
 * commands in memory, then commit once. A parse error returns before the menu is touched, while a
 * failing command still leads to the commit.
 */
#include "ProgmanService.h"

#include <algorithm>

namespace {

bool IsNumber(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// The argument count must match exactly, which makes the indexing in Run valid once this has
// returned true.
bool Is(const ProgmanCommand& command, const char* name, qsizetype arguments) {
    return command.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 &&
           command.arguments.size() == arguments;
}

bool AreWritable(const QStringList& arguments) {
    return std::all_of(arguments.begin(), arguments.end(), &DesktopEntryText::IsWritable);
}

} // namespace

ProgmanService::ProgmanService(DesktopMenu& menu) : m_menu(menu) {}

DdeServer::Reply ProgmanService::Execute(const QString& text) {
    QString error;
    const auto commands = ProgmanCommand::Parse(text, error);
    if (!commands) {
        return {false, error};
    }
    // The commands before a failing one keep their effect; all of it is written at the end.
    DdeServer::Reply reply{true, {}};
    for (const ProgmanCommand& command : *commands) {
        if (!Run(command, error)) {
            reply = {false, QStringLiteral("%1: %2").arg(command.name, error)};
            break;
        }
    }
    // A failed write replaces the reply of the commands, even one that already reports a failure.
    if (!m_menu.Commit(error)) {
        return {false, error};
    }
    return reply;
}

bool ProgmanService::Run(const ProgmanCommand& command, QString& error) {
    const QStringList& a = command.arguments;
    if (!AreWritable(a)) {
        error = QStringLiteral("control characters or non-characters in an argument");
        return false;
    }
    if (Is(command, "DeleteGroup", 1)) {
        return m_menu.DeleteGroup(a[0], error);
    }
    if (Is(command, "CreateGroup", 1)) {
        return m_menu.CreateGroup(a[0], error);
    }
    if (Is(command, "ShowGroup", 2) && IsNumber(a[1])) {
        return m_menu.ShowGroup(a[0], error);
    }
    // The icon index may be left empty, but the position may not. These three values are checked
    // and then dropped, since an item has no field for them.
    if (Is(command, "AddItem", 7) && !a[0].isEmpty() && (a[3].isEmpty() || IsNumber(a[3])) &&
        IsNumber(a[4]) && IsNumber(a[5])) {
        return m_menu.AddItem({a[0], a[1], a[2], a[6]}, error);
    }
    error = QStringLiteral("unsupported command or arguments");
    return false;
}
