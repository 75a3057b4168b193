// Execute strings as a client may send them, read by progman's parser. A string that parses
// must parse again to the same commands once written back with every argument quoted.

#include "ProgmanCommand.h"

#include <cstdint>
#include <cstdlib>

namespace {

QString Quoted(const QList<ProgmanCommand>& commands) {
    QString text;
    for (const ProgmanCommand& command : commands) {
        text += QLatin1Char('[') + command.name;
        if (!command.arguments.isEmpty()) {
            QStringList quoted;
            for (const QString& argument : command.arguments) {
                quoted.append(QLatin1Char('"') + argument + QLatin1Char('"'));
            }
            text += QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        text += QLatin1Char(']');
    }
    return text;
}

bool Same(const QList<ProgmanCommand>& a, const QList<ProgmanCommand>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].arguments != b[i].arguments) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto commands = ProgmanCommand::Parse(text, error);
    if (!commands) {
        if (error.isEmpty()) {
            std::abort();
        }
        return 0;
    }
    const auto again = ProgmanCommand::Parse(Quoted(*commands), error);
    if (!again || !Same(*commands, *again)) {
        std::abort();
    }
    return 0;
}
