#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A freedesktop key file (desktop entries, mimeapps.list): groups of "key=value" lines. The
// bytes come from files any package or user may write, so a line that is no key, a group
// given twice or a key given twice is passed over: the first one counts, as desktops read them.
class KeyFile {
public:
    // Files larger than this are no key file anyone wrote by hand or by a package.
    static constexpr qint64 kLargest = 1024 * 1024;

    static KeyFile parse(const QByteArray& bytes);
    // The file at path, or an empty key file when it cannot be read or is too large.
    static KeyFile read(const QString& path);

    // The value as written, with blanks around it removed; "" when the group or key is missing.
    QString value(const QString& group, const QString& key) const;
    // A list value: the entries between ";" with blanks removed, empty entries dropped.
    QStringList list(const QString& group, const QString& key) const;
    // The keys of one group, in no particular order.
    QStringList keys(const QString& group) const;

private:
    QHash<QString, QHash<QString, QString>> groups_;
};
