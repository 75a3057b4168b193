#include "PageSkeleton.h"

TagTemplate PageSkeleton::text(const Values& v) {
    // Every attribute is written, empty or not, in this order; only the picture is quoted.
    return {QStringLiteral("<HTML>\n\n<Head>\n<Title>") + v.title +
                QStringLiteral("</Title>\n</Head>\n\n<Body Background=\"") + v.graphic +
                QStringLiteral("\" BGColor=") + v.bgcolor + QStringLiteral(" Text=") + v.text +
                QStringLiteral(" Link=") + v.link + QStringLiteral(" VLink=") + v.vlink +
                QStringLiteral(" ALink=") + v.alink + QStringLiteral(">\n\n"),
            QStringLiteral("\n\n</Body>\n\n</HTML>\n")};
}

QString PageSkeleton::without_placeholder(const QString& s) {
    return s.startsWith(QLatin1Char('(')) ? QString() : s;
}
