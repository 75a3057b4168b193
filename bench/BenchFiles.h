#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The benchmarks' own files: the inputs they make and the outputs they compare.
inline QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// A page of at least `bytes` in rows of plain markup with CR LF breaks.
inline QByteArray rowsOfMarkup(qsizetype bytes) {
    QByteArray html = "<html>\r\n<head><title>Bench</title></head>\r\n<body>\r\n";
    int row = 0;
    while (html.size() < bytes) {
        html += "<p class=\"row\">Row " + QByteArray::number(row++) +
                ": the quick brown fox jumps over the lazy dog &amp; caf\xC3\xA9.</p>\r\n";
    }
    return html + "</body>\r\n</html>\r\n";
}
