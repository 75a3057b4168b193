/*
 * Reads a key file in one pass over its lines into a hash of groups, each a hash of keys, which
 * the lookups then search. Nothing is reported as an error: bad lines are skipped and missing
 * entries read as empty.
 */
#include "KeyFile.h"

#include <QFile>
#include <QStringList>

KeyFile KeyFile::parse(const QByteArray& bytes) {
    KeyFile file;
    // Null before the first group header and inside a repeated group, which makes the key lines
    // there be skipped. Adding a group may move the hash's values, so the pointer is set anew at
    // each header.
    QHash<QString, QString>* group = nullptr;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2);
            // A group given again is an error in the file; its second copy is ignored.
            group = file.groups_.contains(name) ? nullptr : &file.groups_[name];
            continue;
        }
        // Only the first "=" divides the line: "Exec=app --x=1" gives the key "Exec" and the value
        // "app --x=1".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!group || eq <= 0) {
            continue;
        }
        const QString key = line.left(eq).trimmed();
        if (!key.isEmpty() && !group->contains(key)) {
            group->insert(key, line.mid(eq + 1).trimmed());
        }
    }
    return file;
}

KeyFile KeyFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargest) {
        return {};
    }
    // The read has its own bound, as a special file may report a size of 0 and still deliver data.
    return parse(file.read(kLargest));
}

QString KeyFile::value(const QString& group, const QString& key) const {
    const auto g = groups_.constFind(group);
    return g == groups_.cend() ? QString() : g->value(key);
}

QStringList KeyFile::list(const QString& group, const QString& key) const {
    QStringList entries;
    // "a; ;b;" gives "a" and "b": the split drops the empty end, the trimming below the blank
    // entry.
    for (const QString& entry : value(group, key).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty()) {
            entries << trimmed;
        }
    }
    return entries;
}

QStringList KeyFile::keys(const QString& group) const {
    const auto g = groups_.constFind(group);
    return g == groups_.cend() ? QStringList() : g->keys();
}
