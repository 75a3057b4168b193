#pragma once

#include <QSettings>
#include <QString>

// The per-user settings store: application "Tagsmith", section "defaults", one text per key.
// Values are kept as text the way the program has always written them (numbers in decimal,
// Booleans as True and False); a stored text that cannot be converted reads as the default.
class SettingsStore {
public:
    SettingsStore();

    bool readBool(const QString& key, bool fallback) const;
    qint32 readInt32(const QString& key, qint32 fallback) const;
    qint16 readInt16(const QString& key, qint16 fallback) const;
    double readNumber(const QString& key, double fallback) const;
    QString readText(const QString& key, const QString& fallback) const;
    // Whether any setting was stored before: a first run finds none.
    bool holdsAnything() const;

    void writeBool(const QString& key, bool value);
    void writeInt(const QString& key, qint64 value);
    void writeNumber(const QString& key, double value);
    void writeText(const QString& key, const QString& value);
    void sync();

private:
    QString stored(const QString& key, bool* present) const;
    QSettings settings_;
};
