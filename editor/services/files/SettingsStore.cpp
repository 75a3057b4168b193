/*
 * Reads and writes the program's settings as text through one QSettings object. The typed readers
 * all fetch through stored(), which also tells whether the key exists, then convert the text and
 * give the caller's fallback when that fails. The typed writers turn their value into text and end
 * in writeText(). Both directions put the same kGroup prefix before the key, so a value is found
 * again under the name it was written with.
 */
#include "SettingsStore.h"

#include <limits>

namespace {
const QString kGroup = QStringLiteral("defaults/");
}

SettingsStore::SettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tagsmith"),
                QStringLiteral("Tagsmith")) {}

bool SettingsStore::holdsAnything() const {
    // Looks at every key QSettings can see, not only those under kGroup.
    return !settings_.allKeys().isEmpty();
}

QString SettingsStore::stored(const QString& key, bool* present) const {
    // A missing key gives an invalid QVariant; this tells it apart from a stored empty text, which
    // is valid.
    const QVariant v = settings_.value(kGroup + key);
    *present = v.isValid();
    return v.toString();
}

bool SettingsStore::readBool(const QString& key, bool fallback) const {
    bool present = false;
    const QString text = stored(key, &present).trimmed();
    if (!present) {
        return fallback;
    }
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    // Any other text is tried as a number: "-1" reads as true, "0" as false, and "yes" gives the
    // fallback.
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number != 0.0 : fallback;
}

qint32 SettingsStore::readInt32(const QString& key, qint32 fallback) const {
    bool present = false;
    const QString text = stored(key, &present).trimmed();
    bool ok = false;
    // Converting in 64 bits lets the range check below decide: 2147483648 converts but exceeds the
    // limit, so the fallback is returned, as it is for "10.5", which does not convert.
    const qint64 value = text.toLongLong(&ok);
    if (!present || !ok || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max()) {
        return fallback;
    }
    return static_cast<qint32>(value);
}

qint16 SettingsStore::readInt16(const QString& key, qint16 fallback) const {
    // A stored 40000 passes the 32-bit read and is turned down here. A failed read arrives as the
    // fallback itself, which is in range.
    const qint32 value = readInt32(key, fallback);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) {
        return fallback;
    }
    return static_cast<qint16>(value);
}

double SettingsStore::readNumber(const QString& key, double fallback) const {
    bool present = false;
    const QString text = stored(key, &present).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    return present && ok ? value : fallback;
}

QString SettingsStore::readText(const QString& key, const QString& fallback) const {
    bool present = false;
    // Not trimmed, unlike the other readers: spaces are part of a text.
    const QString text = stored(key, &present);
    return present ? text : fallback;
}

void SettingsStore::writeBool(const QString& key, bool value) {
    writeText(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void SettingsStore::writeInt(const QString& key, qint64 value) {
    writeText(key, QString::number(value));
}

void SettingsStore::writeNumber(const QString& key, double value) {
    // At most four decimal places, without trailing zeros: 10, 10.5, 10.3333.
    QString text = QString::number(value, 'f', 4);
    // The test for the point protects the zeros of whole numbers: "10.0000" loses four zeros, then
    // the point, and stops at "10".
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
        text.chop(1);
    }
    writeText(key, text);
}

void SettingsStore::writeText(const QString& key, const QString& value) {
    settings_.setValue(kGroup + key, value);
}

void SettingsStore::sync() {
    settings_.sync();
}
