/*
 * Lowers each file name the folder listing gives, using raw bytes for the existing path and
 * decoded text for the change of case. A file ends up renamed, left alone with a reason, or, if
 * its name is already lower case, in neither list; one failed rename does not stop the rest.
 */
#include "LowerCaseNames.h"

#include "services/files/FileRename.h"
#include "services/files/FolderFiles.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

namespace {

// The name decoded where it is UTF-8, each byte that is not shown as \xHH.
QString escaped(const QByteArray& name) {
    QString shown;
    for (qsizetype i = 0; i < name.size();) {
        const auto lead = static_cast<uchar>(name[i]);
        // The lead byte gives the length to try: 0xE9 asks for three bytes. In the bytes E9 61 2E
        // 68 that slice does not decode, so E9 alone is written as \xE9 and the next round starts
        // at 61, giving \xE9a.h.
        const qsizetype length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString character = utf8(name.mid(i, length));
        if (utf8.hasError()) {
            shown += QString::asprintf("\\x%02X", lead);
            ++i;
        } else {
            shown += character;
            i += length;
        }
    }
    return shown;
}

} // namespace

LowerCaseNames::Result LowerCaseNames::run(const QString& folder) {
    Result result;
    const QByteArray path = QFile::encodeName(folder) + '/';
    for (const QByteArray& bytes : FolderFiles::ordinary(QFile::encodeName(folder))) {
        // A name that is not text has no lower case: the file keeps it, and the user is told.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = utf8(bytes);
        if (utf8.hasError()) {
            result.left_alone.push_back(
                {escaped(bytes), QStringLiteral("the name is not valid UTF-8")});
            continue;
        }
        const QString lower = name.toLower();
        if (lower == name) {
            continue;
        }
        // The old name goes in as the bytes listed, so it matches the file exactly. Where Logo.gif
        // and logo.gif both exist, EEXIST leaves the two as they are.
        const int error = FileRename::without_replacing(path + bytes, path + lower.toUtf8());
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
