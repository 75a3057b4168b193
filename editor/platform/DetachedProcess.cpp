#include "DetachedProcess.h"

#include <QProcess>

QString DetachedProcess::start(const QString& program, const QString& argument,
                               const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({argument});
    process.setWorkingDirectory(workingFolder);
    // The program reads nothing of what the editor is given.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        return process.errorString();
    }
    return {};
}
