#pragma once

#include "DdeClient.h"

#include <QString>

// The conversation with Program Manager (service and topic "PROGMAN"): replaces a group and
// adds items to it with Program Manager's execute commands.
class CProgManDde {
public:
    static constexpr int DefaultTimeoutMs = 10000;

    // Initialises the DDE layer; when that fails every later Connect fails, silently.
    explicit CProgManDde(int timeoutMs = DefaultTimeoutMs);
    ~CProgManDde();
    CProgManDde(const CProgManDde&) = delete;
    CProgManDde& operator=(const CProgManDde&) = delete;

    bool Connect();
    // Deletes the group name (whether or not it exists), creates it anew and shows it.
    bool CreateGroup(const QString& name);
    // Adds an item to the group just created. Paths are normalised; a working folder with a
    // blank after its first character is put in double quotes.
    bool AddItem(QString commandLine, const QString& title, QString iconFile, QString workDir);
    void Disconnect();

    // In Program Manager's syntax a comma, bracket or parenthesis ends an argument or a command
    // unless the argument is in double quotes; such an argument is put in them so that it stays
    // one argument. An argument already in double quotes, and any other, is left as it is.
    static QString QuoteArgument(const QString& argument);

private:
    bool Execute(const QString& command);

    DdeClient m_dde;
};
