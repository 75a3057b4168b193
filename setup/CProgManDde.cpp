/*
 * Turns group and item requests into bracketed command strings and sends them over one DDE
 * conversation. The DDE layer lives as long as the object; within that time Connect has to succeed
 * before commands are sent, and Disconnect ends the conversation.
 */
#include "CProgManDde.h"

#include "SetupPaths.h"

#include <QRegularExpression>

namespace {
const QString ProgramManager = QStringLiteral("PROGMAN");

bool IsQuoted(const QString& text) {
    // The size check keeps a lone quote, which both starts and ends the text, from counting as
    // quoted.
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}
} // namespace

CProgManDde::CProgManDde(int timeoutMs) : m_dde(timeoutMs) {
    m_dde.Initialize();
}

CProgManDde::~CProgManDde() {
    m_dde.Uninitialize();
}

bool CProgManDde::Connect() {
    return m_dde.Connect(ProgramManager, ProgramManager);
}

void CProgManDde::Disconnect() {
    m_dde.Disconnect();
}

bool CProgManDde::Execute(const QString& command) {
    return m_dde.Execute(command);
}

QString CProgManDde::QuoteArgument(const QString& argument) {
    static const QRegularExpression special(QStringLiteral("[,()\\[\\]]"));
    if (IsQuoted(argument) || !argument.contains(special)) {
        return argument;
    }
    return QLatin1Char('"') + argument + QLatin1Char('"');
}

bool CProgManDde::CreateGroup(const QString& name) {
    const QString group = QuoteArgument(name);
    // The group is usually not there, so a failed delete means nothing.
    Execute(QStringLiteral("[DeleteGroup(%1)]").arg(group));
    if (!Execute(QStringLiteral("[CreateGroup(%1)]").arg(group))) {
        return false;
    }
    return Execute(QStringLiteral("[ShowGroup(%1,1)]").arg(group));
}

bool CProgManDde::AddItem(QString commandLine, const QString& title, QString iconFile,
                          QString workDir) {
    NormalizePath(commandLine);
    NormalizePath(iconFile);
    NormalizePath(workDir);
    // QuoteArgument does not look for blanks, so they are handled here. It then finds the folder
    // already quoted and adds no second pair.
    if (workDir.indexOf(QLatin1Char(' ')) >= 1) {
        workDir = QLatin1Char('"') + workDir + QLatin1Char('"');
    }
    // The four-string arg fills all places in one pass, so a "%1" inside a path is not expanded.
    return Execute(QStringLiteral("[AddItem(%1, %2, %3,, -1, -1, %4)]")
                       .arg(QuoteArgument(commandLine), QuoteArgument(title),
                            QuoteArgument(iconFile), QuoteArgument(workDir)));
}
