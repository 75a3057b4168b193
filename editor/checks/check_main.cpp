// The page checker's own process: the page's text (UTF-8) on its input, its findings on its
// output as ProblemLines writes them. The checking library is run here rather than in the
// editor because some pages make it loop for ever or recurse until its stack is gone; out here
// that costs the editor nothing but a message that the page could not be checked.

#include "checks/PageCheck.h"
#include "checks/ProblemLines.h"

#include <QFile>

int main() {
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)) {
        return 2;
    }
    const QString text = QString::fromUtf8(in.readAll());
    const QByteArray lines = ProblemLines::write(PageCheck::check(text));
    return out.write(lines) == lines.size() && out.flush() ? 0 : 2;
}
