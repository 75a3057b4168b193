/*
 * Cuts file names into folder and name parts and picks the dialog filter for them, by plain string
 * work that never touches the disk.
 */
#include "PathNames.h"

const QString PathNames::kFilter =
    QStringLiteral("HTML Files|*.html;*.htm|CGI Script Files|*.cgi|Text Files|*.txt|All Files|*.*");

QString PathNames::get_path(const QString& s) {
    qsizetype k = s.size();
    if (k == 0) {
        return s;
    }
    // k stops just past the last separator, or at 1: "/pages/a.htm" stops at 7 and left(6) is
    // "/pages", while "a.htm" reaches 1 and leaves an empty head.
    while (k > 1 && s[k - 1] != QLatin1Char('/')) {
        --k;
    }
    const QString head = s.left(k - 1);
    return head.isEmpty() ? s : head;
}

QString PathNames::strip_path(const QString& s) {
    return s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
}

QString PathNames::Revise_filename(const QString& p) {
    const bool drive =
        p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter() && p[0].unicode() < 0x80;
    return drive ? p.mid(2) : p;
}

int PathNames::get_filterindex(const QString& s) {
    const QString last = s.right(4);
    if (last == QLatin1String("html")) {
        return 1;
    }
    if (last == QLatin1String(".cgi")) {
        return 2;
    }
    if (last == QLatin1String(".txt")) {
        return 3;
    }
    return 4;
}
