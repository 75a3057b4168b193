#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

// The tagsmith program where the build leaves it and where `cmake --install` puts it: each
// finds its help file from its own place.
struct PlaceCase {
    const char* name;
    bool installed;
    bool helpRemoved;
    // What the program says about its help file; ROOT is the install's DESTDIR.
    const char* said;
};

class InstalledProgram : public testing::TestWithParam<PlaceCase> {
protected:
    // Installs Tagsmith as a package would, into a folder of the test's own.
    void install() {
        QProcess cmake;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", root());
        cmake.setProcessEnvironment(env);
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(CMAKE_COMMAND), {"--install", QStringLiteral(TAGSMITH_BUILD_DIR),
                                                    "--component", "editor", "--prefix", "/usr"});
        ASSERT_TRUE(cmake.waitForFinished(60000));
        ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAll().toStdString();
    }

    // Starts the program on the offscreen platform in a window of its own and returns what it
    // says about its help file.
    QString helpLine(const QString& program) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAGSMITH_NEW_WINDOW", "1");
        env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
        env.insert("QT_LOGGING_RULES", "tagsmith.help.debug=true");
        env.insert("QT_MESSAGE_PATTERN", "%{message}");
        p.setProcessEnvironment(env);
        p.start(program, {});
        EXPECT_TRUE(p.waitForStarted()) << program.toStdString();
        QString said;
        QByteArray err;
        for (int waited = 0; said.isEmpty() && waited < 20000; waited += 50) {
            p.waitForReadyRead(50);
            err += p.readAllStandardError();
            for (const QByteArray& line : err.split('\n')) {
                if (line.contains("help file")) {
                    said = QString::fromUtf8(line).trimmed();
                }
            }
        }
        p.kill();
        p.waitForFinished();
        return said;
    }

    QString root() const { return dir.path() + "/root"; }

    QTemporaryDir dir;
};

TEST_P(InstalledProgram, FindsItsHelpFileFromItsOwnPlace) {
    QString program = QStringLiteral(TAGSMITH_PROGRAM);
    if (GetParam().installed) {
        install();
        program = root() + "/usr/bin/tagsmith";
        ASSERT_TRUE(QFileInfo(program).isExecutable());
        EXPECT_TRUE(QFileInfo::exists(root() + "/usr/share/applications/tagsmith.desktop"));
        EXPECT_TRUE(QFileInfo::exists(root() + "/usr/share/icons/hicolor/48x48/apps/tagsmith.png"));
    }
    if (GetParam().helpRemoved) {
        ASSERT_TRUE(QFile::remove(root() + "/usr/share/tagsmith/tagsmith.HLP"));
    }
    const QString buildFolder = QFileInfo(QStringLiteral(TAGSMITH_PROGRAM)).path();
    EXPECT_EQ(helpLine(program).toStdString(), QString(GetParam().said)
                                                   .replace("ROOT", root())
                                                   .replace("BUILD", buildFolder)
                                                   .toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Places, InstalledProgram,
    testing::Values(PlaceCase{"BuildFolder", false, false, "help file: BUILD/tagsmith.HLP"},
                    PlaceCase{"Installed", true, false,
                              "help file: ROOT/usr/share/tagsmith/tagsmith.HLP"},
                    PlaceCase{"InstalledWithoutHelpFile", true, true,
                              "no help file at ROOT/usr/bin/tagsmith.HLP or "
                              "ROOT/usr/share/tagsmith/tagsmith.HLP"}),
    [](const testing::TestParamInfo<PlaceCase>& row) { return std::string(row.param.name); });

// progman's user service names progman where its install puts it. Two installs of one build
// with different prefixes, even at the same time, each get their own; neither leaves a unit in
// the build folder for the other to take.
TEST(InstalledService, EachInstallNamesItsOwnProgman) {
    QTemporaryDir dir;
    const QString tag = QFileInfo(dir.path()).fileName();
    const std::array<QString, 2> prefixes{"/opt/" + tag + "-first", "/usr/" + tag + "-second"};
    std::array<QProcess, 2> installs;
    for (std::size_t i = 0; i < installs.size(); ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", dir.path() + "/root" + QString::number(i));
        installs[i].setProcessEnvironment(env);
        installs[i].setProcessChannelMode(QProcess::MergedChannels);
        installs[i].start(QStringLiteral(CMAKE_COMMAND),
                          {"--install", QStringLiteral(TAGSMITH_BUILD_DIR), "--component",
                           "installer", "--prefix", prefixes[i]});
    }
    for (std::size_t i = 0; i < installs.size(); ++i) {
        ASSERT_TRUE(installs[i].waitForFinished(60000));
        ASSERT_EQ(installs[i].exitCode(), 0) << installs[i].readAll().toStdString();
        QFile unit(dir.path() + "/root" + QString::number(i) + prefixes[i] +
                   "/lib/systemd/user/progman.service");
        ASSERT_TRUE(unit.open(QIODevice::ReadOnly)) << unit.fileName().toStdString();
        EXPECT_TRUE(
            unit.readAll().contains("\nExecStart=" + prefixes[i].toUtf8() + "/bin/progman\n"));
    }
    QFile left(QStringLiteral(TAGSMITH_BUILD_DIR "/progman.service"));
    const QByteArray inBuild = left.open(QIODevice::ReadOnly) ? left.readAll() : QByteArray();
    EXPECT_FALSE(inBuild.contains(tag.toUtf8())) << inBuild.toStdString();
}

} // namespace
