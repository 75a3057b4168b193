/*
 * Points three XDG variables at fresh temporary folders for the object's lifetime and restores
 * them, with the current directory, at the end. Create it before starting any process that should
 * inherit them.
 */
#include "SetupTestEnvironment.h"

#include "CSetupApp.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {
const char* const Variables[3] = {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
} // namespace

SetupTestEnvironment::SetupTestEnvironment() : m_savedCwd(QDir::currentPath()) {
    const QString runtime = Root() + QStringLiteral("/run");
    // The folder is then limited to its owner, as the XDG rules require of a runtime folder.
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    const QString values[3] = {runtime, DataHome(), ConfigHome()};
    for (int i = 0; i < 3; ++i) {
        m_saved[i] = qgetenv(Variables[i]);
        qputenv(Variables[i], QFile::encodeName(values[i]));
    }
    QDir().mkpath(Dist());
}

SetupTestEnvironment::~SetupTestEnvironment() {
    // Comes first because m_root deletes the temporary folder after this body.
    QDir::setCurrent(m_savedCwd);
    for (int i = 0; i < 3; ++i) {
        // Null means the variable was not set, as opposed to set but empty.
        if (m_saved[i].isNull()) {
            qunsetenv(Variables[i]);
        } else {
            qputenv(Variables[i], m_saved[i]);
        }
    }
}

QByteArray SetupTestEnvironment::Content(const QString& name, qint64 size) {
    QByteArray content;
    // For "AB" and 5 this builds ABABAB, cut to ABABA. The name must not be empty, or the loop
    // would never end.
    while (content.size() < size) {
        content += name.toLatin1();
    }
    return content.left(size);
}

void SetupTestEnvironment::MakeDistribution(qint64 size) const {
    for (const QString& name : CSetupApp::FilesToInstall()) {
        QFile file(Dist() + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(Content(name, size));
    }
}
