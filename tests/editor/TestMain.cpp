#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // No test reaches the user's own state folder, where rescue copies of saves are kept; a
    // fixture points it into the test's folder.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    // Check Page's own process, which lies beside the program, not beside the tests.
    qputenv("TAGSMITH_CHECK_PROGRAM", TAGSMITH_CHECK_PROGRAM);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
