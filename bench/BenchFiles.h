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
