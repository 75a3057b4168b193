// Exec lines of desktop entries, as the desktop's default browser may name one. A line that
// reads as a command must read as the same command once its words are written out again,
// each quoted: the program, its environment, and its arguments with the page's URL after
// them (the written line holds no field code any more).

#include "services/desktop/DesktopExec.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString kPath = QStringLiteral("/home/a b/site/~temp0.htm");
const QString kUrl = QStringLiteral("file:///home/a%20b/site/~temp0.htm");
const QString kOtherUrl = QStringLiteral("file:///srv/%25/~temp1.htm");
const DesktopExec::Entry kEntry{QStringLiteral("Web"), QStringLiteral("web"),
                                QStringLiteral("/usr/share/applications/web.desktop")};

// One word as an entry writes it: in double quotes with '"', '`', '$' and '\' escaped, each
// "%" doubled, and then the key file's own escapes.
QString Quoted(const QString& word) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        if (QStringView(u"\"`$\\").contains(c)) {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted += u'"';
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    quoted.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    quoted.replace(QStringLiteral("\t"), QStringLiteral("\\t"));
    quoted.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
    return quoted;
}

bool IsEnv(const QString& program) {
    return program == QLatin1String("env") || program.endsWith(QLatin1String("/env"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<DesktopExec> exec = DesktopExec::parse(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!exec) {
        return 0;
    }
    const DetachedProcess::Command command = exec->command(kPath, kUrl, kEntry);
    if (command.program.isEmpty() || command.program != exec->program() ||
        command.arguments.isEmpty()) {
        std::abort();
    }
    // An env that stays the program (it has options of its own) takes the words after it as
    // its own: written out again, they read differently, as env itself would read them.
    if (IsEnv(command.program)) {
        return 0;
    }
    QStringList words;
    if (!command.environment.isEmpty()) {
        words << QStringLiteral("env");
        for (const QString& setting : command.environment) {
            words << Quoted(setting);
        }
    }
    words << Quoted(command.program);
    for (const QString& argument : command.arguments) {
        words << Quoted(argument);
    }
    const std::optional<DesktopExec> again = DesktopExec::parse(words.join(u' '));
    if (!again) {
        std::abort();
    }
    const DetachedProcess::Command read = again->command(kPath, kOtherUrl, kEntry);
    if (read.program != command.program || read.environment != command.environment ||
        read.arguments != command.arguments + QStringList{kOtherUrl}) {
        std::abort();
    }
    return 0;
}
