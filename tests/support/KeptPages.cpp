/*
 * Checks a generated page against the copy kept on disk under its name, or, when the environment
 * variable asks for it, overwrites that copy and compares nothing.
 */
#include "KeptPages.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

QString keptPath(const QString& name) {
    return QStringLiteral(TAGSMITH_KEPT_PAGES_DIR "/") + name + QStringLiteral(".html");
}

// The first line on which the two differ, to show in a failure.
QString firstDifference(const QString& kept, const QString& made) {
    const QStringList a = kept.split(QLatin1Char('\n'));
    const QStringList b = made.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<end>");
        const QString y = i < b.size() ? b[i] : QStringLiteral("<end>");
        if (x != y) {
            // Both texts go in with one arg call, so a %3 inside the kept line is not taken for a
            // place to fill.
            return QStringLiteral("line %1: kept \"%2\", made \"%3\"").arg(i + 1).arg(x, y);
        }
    }
    return {};
}

} // namespace

QString KeptPages::compare(const QString& name, const QString& page) {
    const QString path = keptPath(name);
    // An unset or non-numeric variable reads as 0 and leads to the comparison.
    if (qEnvironmentVariableIntValue("TAGSMITH_WRITE_PAGES") == 1) {
        QDir().mkpath(QStringLiteral(TAGSMITH_KEPT_PAGES_DIR));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(page.toUtf8()) < 0) {
            return QStringLiteral("could not write ") + path;
        }
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return QStringLiteral("no kept page %1 (run with TAGSMITH_WRITE_PAGES=1 to keep it)")
            .arg(path);
    }
    // Opened without text mode, so differing line endings count as a difference.
    const QString kept = QString::fromUtf8(in.readAll());
    return kept == page ? QString() : path + QStringLiteral(": ") + firstDifference(kept, page);
}

QString KeptPages::wrap(const QString& title, const QString& body) {
    // Title and body are also filled in together, which leaves a %2 in the title as it is.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1\">\n<title>%1</title>\n</head>\n<body>\n%2\n</body>\n"
                          "</html>\n")
        .arg(title, body);
}
