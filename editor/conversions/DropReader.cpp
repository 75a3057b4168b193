/*
 * Turns dropped data or a file's bytes into formatted runs by choosing a reader for them. read
 * uses the first form present, in the order RTF, local files, HTML, plain text, and leaves the
 * others alone. Files are told apart by suffix in fromFile, and RTF is parsed after isRtf has
 * confirmed the bytes. accepts tests the same forms, so a form added to one belongs in the other.
 */
#include "DropReader.h"

#include "HtmlReader.h"
#include "RtfReader.h"
#include "services/files/FileBytes.h"
#include "services/files/FileCodec.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const char* const kRtfTypes[] = {"text/rtf", "application/rtf"};

// Links that are not local files are left out, so a dropped web link falls through to its HTML or
// text form.
QList<QUrl> localFiles(const QMimeData& data) {
    QList<QUrl> files;
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile()) {
                files << url;
            }
        }
    }
    return files;
}

void append(FormattedText& into, FormattedText&& more) {
    into.insert(into.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

} // namespace

bool DropReader::accepts(const QMimeData& data) {
    for (const char* type : kRtfTypes) {
        if (data.hasFormat(QLatin1String(type))) {
            return true;
        }
    }
    return !localFiles(data).isEmpty() || data.hasHtml() || data.hasText();
}

FormattedText DropReader::rtfOrPlain(const QByteArray& bytes) {
    return RtfReader::isRtf(bytes) ? RtfReader::read(bytes) : plain(bytes);
}

// Gives one run even for empty bytes, which is why callers test the runs' text and not whether the
// list is empty.
FormattedText DropReader::plain(const QByteArray& bytes) {
    return {FormattedRun{FileCodec::decode(bytes).text, {}, {}}};
}

// Only the part after the last dot counts, in any case: "A.RTF" goes to rtfOrPlain, "a.rtf.txt" to
// plain.
FormattedText DropReader::fromFile(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("rtf")) {
        return rtfOrPlain(bytes);
    }
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        return HtmlReader::read(FileCodec::decode(bytes).text);
    }
    return plain(bytes);
}

DropReader::Result DropReader::read(const QMimeData& data) {
    Result r;
    for (const char* type : kRtfTypes) {
        if (data.hasFormat(QLatin1String(type))) {
            r.text = rtfOrPlain(data.data(QLatin1String(type)));
            return r;
        }
    }
    if (const QList<QUrl> files = localFiles(data); !files.isEmpty()) {
        for (const QUrl& url : files) {
            const QString path = url.toLocalFile();
            QByteArray bytes;
            if (const QString error = FileBytes::read(path, bytes); !error.isEmpty()) {
                r.errors << path + QLatin1String(": ") + error;
                continue;
            }
            append(r.text, fromFile(path, bytes));
        }
        return r;
    }
    if (data.hasHtml()) {
        r.text = HtmlReader::read(data.html());
    } else if (data.hasText()) {
        r.text = {FormattedRun{data.text(), {}, {}}};
    }
    return r;
}
