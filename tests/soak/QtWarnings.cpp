#include "QtWarnings.h"

#include <QMutex>
#include <QtGlobal>
#include <utility>

namespace {

QMutex g_mutex;
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// What the offscreen platform says of every window raised or sized, and what the rich text
// reader says of a colour that a page names wrongly.
bool passedOver(const QString& message) {
    return message.startsWith(QLatin1String("This plugin does not support")) ||
           message.startsWith(QLatin1String("QTextHtmlParser::applyAttributes: Unknown color"));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || passedOver(message)) {
        return;
    }
    {
        const QMutexLocker lock(&g_mutex);
        g_warnings << message;
    }
    g_previous(type, context, message);
}

} // namespace

QtWarnings::QtWarnings() {
    g_previous = qInstallMessageHandler(handle);
}

QtWarnings::~QtWarnings() {
    qInstallMessageHandler(g_previous);
}

QStringList QtWarnings::take() {
    const QMutexLocker lock(&g_mutex);
    return std::exchange(g_warnings, {});
}
