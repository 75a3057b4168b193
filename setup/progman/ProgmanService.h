#pragma once

#include "DdeServer.h"
#include "DesktopMenu.h"
#include "ProgmanCommand.h"

// What the progman program answers to an execute string: it runs the commands in order,
// stopping at the first that fails, and accepts only DeleteGroup(name), CreateGroup(name),
// ShowGroup(name, show) and AddItem(command line, title, icon file, icon index, x, y, working
// folder). Names of commands compare without regard to case, as Program Manager's do.
class ProgmanService {
public:
    explicit ProgmanService(DesktopMenu& menu);

    DdeServer::Reply Execute(const QString& text);

private:
    bool Run(const ProgmanCommand& command, QString& error);

    DesktopMenu& m_menu;
};
