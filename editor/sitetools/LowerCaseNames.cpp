#include "LowerCaseNames.h"

#include "platform/FileRename.h"

#include <QDir>
#include <cerrno>
#include <cstring>

LowerCaseNames::Result LowerCaseNames::run(const QString& folder) {
    Result result;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        const QString lower = name.toLower();
        if (lower == name) {
            continue;
        }
        const int error = FileRename::without_replacing(folder + QLatin1Char('/') + name,
                                                        folder + QLatin1Char('/') + lower);
        if (error == 0) {
            result.renamed.push_back({name, lower});
        } else if (error == EEXIST) {
            result.left_alone.push_back({name, lower + QStringLiteral(" is another file")});
        } else {
            result.left_alone.push_back({name, QString::fromLocal8Bit(std::strerror(error))});
        }
    }
    return result;
}
