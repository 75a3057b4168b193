#include "SetupTestEnvironment.h"
#include "XWindowProbe.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The window manager's hints as Qt writes them in _MOTIF_WM_HINTS: flags, functions,
// decorations, ...
enum : unsigned long {
    HasFunctions = 1,
    HasDecorations = 2,
    MinimizeFunction = 8,
    MaximizeFunction = 16,
    CloseFunction = 32,
    TitleDecoration = 8,
    MinimizeDecoration = 32,
    MaximizeDecoration = 64,
};

// An X server of the test's own, on a display number it picks itself.
class XServer {
public:
    XServer() {
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        while (!m_display.endsWith(QLatin1Char('\n')) && m_process.waitForReadyRead(10000)) {
            m_display += QString::fromLatin1(m_process.readAllStandardOutput());
        }
        m_display = QLatin1Char(':') + m_display.trimmed();
    }
    ~XServer() {
        m_process.terminate();
        m_process.waitForFinished();
    }
    const QString& Display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

TEST(WizardFrameTest, PagesShowACaptionAndACloseBoxOnly) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    SetupTestEnvironment env;
    const XServer server;
    auto probe = XWindowProbe::Open(server.Display());
    ASSERT_TRUE(probe.has_value()) << server.Display().toStdString();
    QProcess setup;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.Display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), env.Root());
    setup.setProcessEnvironment(environment);
    setup.start(QStringLiteral(SETUP_PROGRAM), {});
    ASSERT_TRUE(setup.waitForStarted());
    const auto hints = probe->Property(QStringLiteral("Welcome"), "_MOTIF_WM_HINTS", 20000);
    setup.kill();
    setup.waitForFinished();
    ASSERT_TRUE(hints.has_value());
    ASSERT_GE(hints->size(), 3U);
    const unsigned long flags = hints->at(0);
    const unsigned long functions = hints->at(1);
    const unsigned long decorations = hints->at(2);
    // Without stated decorations the window manager would draw its whole frame and menu. Qt
    // pairs a close box with a window menu, whose entries the functions limit to moving and
    // closing.
    ASSERT_EQ(flags & (HasFunctions | HasDecorations), HasFunctions | HasDecorations);
    EXPECT_EQ(decorations & (TitleDecoration | MinimizeDecoration | MaximizeDecoration),
              TitleDecoration);
    EXPECT_EQ(functions & (MinimizeFunction | MaximizeFunction | CloseFunction), CloseFunction);
}

} // namespace
