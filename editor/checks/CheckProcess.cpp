/*
 * Hands a page's text to a separate program on its standard input and reads the findings back from
 * its standard output. A failure to start, to finish in time or to exit with code 0 becomes a list
 * holding one error finding, so the caller has something to show in each of these cases.
 */
#include "checks/CheckProcess.h"

#include "checks/ProblemLines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

Problems notChecked(const QString& why) {
    Problem p;
    p.severity = Problem::Severity::Error;
    p.kind = QStringLiteral("page-not-checked");
    p.message = QStringLiteral("The page could not be checked: ") + why;
    return {p};
}

} // namespace

QString CheckProcess::program() {
    const QString set = qEnvironmentVariable("TAGSMITH_CHECK_PROGRAM");
    if (!set.isEmpty()) {
        return set;
    }
    const QString dir = QCoreApplication::applicationDirPath();
    const QString beside = dir + QStringLiteral("/tagsmith-check");
    if (QFileInfo(beside).isExecutable()) {
        return beside;
    }
    return dir + QStringLiteral("/" TAGSMITH_CHECK_FROM_PROGRAM "/tagsmith-check");
}

Problems CheckProcess::check(const QString& text, int timeLimitMs) {
    QProcess checker;
    checker.setProcessChannelMode(QProcess::SeparateChannels);
    checker.setStandardErrorFile(QProcess::nullDevice());
    const QString path = program();
    checker.start(path, {});
    // Starting and finishing each get the whole limit, so with 5000 ms the two waits together can
    // block the caller for nearly 10 s.
    if (!checker.waitForStarted(timeLimitMs)) {
        return notChecked(QStringLiteral("its checker %1 could not be started (%2).")
                              .arg(path, checker.errorString()));
    }
    const QByteArray utf8 = text.toUtf8();
    checker.write(utf8);
    checker.closeWriteChannel();
    if (!checker.waitForFinished(timeLimitMs)) {
        checker.kill();
        // kill() does not wait for the process to end; this does, so that `checker` is not
        // destroyed while its process still runs.
        checker.waitForFinished(-1);
        return notChecked(QStringLiteral("the checker did not finish within %1 s on it.")
                              .arg(timeLimitMs / 1000.0));
    }
    if (checker.exitStatus() != QProcess::NormalExit || checker.exitCode() != 0) {
        return notChecked(QStringLiteral("the checker stopped on it."));
    }
    return ProblemLines::read(checker.readAllStandardOutput());
}
