#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private world for one test: runtime, data and config folders in a temporary folder (set
// in the environment for the DDE layer and progman), a distribution folder holding the ten
// files, and the current directory put back afterwards.
class SetupTestEnvironment {
public:
    SetupTestEnvironment();
    ~SetupTestEnvironment();

    QString Root() const { return m_root.path(); }
    QString Dist() const { return Root() + QStringLiteral("/dist"); }
    QString SetupProgram() const { return Dist() + QStringLiteral("/setup"); }
    QString DataHome() const { return Root() + QStringLiteral("/data"); }
    QString ConfigHome() const { return Root() + QStringLiteral("/config"); }

    // Writes the ten files; each holds its name repeated up to size bytes.
    void MakeDistribution(qint64 size = 10000) const;
    static QByteArray Content(const QString& name, qint64 size);

private:
    QTemporaryDir m_root;
    QString m_savedCwd;
    QByteArray m_saved[3];
};
