#include "PageReferences.h"

#include "services/files/FileBytes.h"
#include "services/files/FileCodec.h"
#include "services/files/FolderFiles.h"
#include "sitetools/ReferenceRewriter.h"

#include <QFile>
#include <QStringDecoder>

PageReferences::Result PageReferences::rewrite(const QString& folder,
                                               const ReferenceRewriter& rewriter,
                                               const QSet<QString>& open) {
    Result result;
    for (const QByteArray& bytes : FolderFiles::ordinary(QFile::encodeName(folder))) {
        // A name that is not text was renamed by nobody and names no page this tool reports.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = utf8(bytes);
        if (utf8.hasError() || open.contains(name) || name.startsWith(QLatin1Char('~')) ||
            !ReferenceRewriter::holds_references(name)) {
            continue;
        }
        const QString path = folder + QLatin1Char('/') + name;
        QByteArray old;
        if (const QString error = FileBytes::read(path, old); !error.isEmpty()) {
            result.unchanged.push_back({name, error});
            continue;
        }
        // The file's own line breaks stay in the text, and decoding gives back the same bytes
        // when encoded again: what the references do not touch is written as it was.
        const DecodedText page = FileCodec::decode(old);
        const QString text = rewriter.rewrite(page.text);
        if (text == page.text) {
            continue;
        }
        const std::optional<QByteArray> bytesOut = FileCodec::encode(text, page.encoding);
        if (!bytesOut) {
            result.unchanged.push_back(
                {name, QStringLiteral("the new names cannot be written in its encoding")});
            continue;
        }
        if (const QString error = FileBytes::write(path, *bytesOut); !error.isEmpty()) {
            result.unchanged.push_back({name, error});
            continue;
        }
        result.rewritten << name;
    }
    return result;
}
