/*
 * Cuts a command line down to its program: text before the first blank, without double quotes.
 */
#include "BrowserSlots.h"

QString BrowserSlots::program_of_command(const QString& command) {
    // Without a NUL, indexOf gives -1 and left(-1) keeps the whole string.
    QString data = command.left(command.indexOf(QChar(u'\0')));
    const qsizetype blank = data.indexOf(QLatin1Char(' '));
    if (blank >= 1) {
        data.truncate(blank);
    }
    data.remove(QLatin1Char('"'));
    return data;
}
