#include "PageSkeleton.h"

#include "markup/HtmlText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kUntitled = QStringLiteral("Untitled");

// A colour box's text as a CSS value: a name, "#RRGGBB" or a function such as rgb(0, 0, 0).
// Anything that could end the declaration or the style block adds nothing, rather than CSS a
// browser would throw away or markup the page never meant.
QString cssColor(const QString& typed) {
    static const QRegularExpression color(QStringLiteral("^[#A-Za-z0-9(),.%/ +-]+$"));
    const QString c = typed.trimmed();
    return color.match(c).hasMatch() ? c : QString();
}

// A picture's path as a CSS string: folders with "/" (a backslash is CSS's escape), and the
// quote and "<" (which could close the style block) escaped.
QString cssUrl(const QString& path) {
    QString out;
    for (const QChar c : path) {
        if (c == QLatin1Char('\\')) {
            out += QLatin1Char('/');
        } else if (c == QLatin1Char('"')) {
            out += QLatin1String("\\\"");
        } else if (c == QLatin1Char('<')) {
            out += QLatin1String("\\3c ");
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            out += QLatin1String("\\a ");
        } else {
            out += c;
        }
    }
    return QStringLiteral("url(\"") + out + QStringLiteral("\")");
}

// "selector { a: 1; b: 2 }", or nothing when no declaration was given.
QString rule(const char* selector, const QStringList& declarations) {
    return declarations.isEmpty()
               ? QString()
               : QLatin1String(selector) + QStringLiteral(" { ") +
                     declarations.join(QLatin1String("; ")) + QStringLiteral(" }\n");
}

QStringList colorDeclaration(const QString& typed) {
    const QString c = cssColor(typed);
    return c.isEmpty() ? QStringList() : QStringList{QStringLiteral("color: ") + c};
}

QString styleBlock(const PageSkeleton::Values& v) {
    QStringList body = colorDeclaration(v.text);
    if (const QString c = cssColor(v.bgcolor); !c.isEmpty()) {
        body << QStringLiteral("background-color: ") + c;
    }
    // An unchosen picture writes no background at all.
    if (!v.graphic.isEmpty()) {
        body << QStringLiteral("background-image: ") + cssUrl(v.graphic);
    }
    const QString rules = rule("body", body) + rule("a:link", colorDeclaration(v.link)) +
                          rule("a:visited", colorDeclaration(v.vlink)) +
                          rule("a:active", colorDeclaration(v.alink));
    return rules.isEmpty() ? QString()
                           : QStringLiteral("<style>\n") + rules + QStringLiteral("</style>\n");
}

} // namespace

TagTemplate PageSkeleton::text(const Values& v) {
    // Every attribute is written, empty or not, in this order; only the picture is quoted.
    return {QStringLiteral("<HTML>\n\n<Head>\n<Title>") + v.title +
                QStringLiteral("</Title>\n</Head>\n\n<Body Background=\"") + v.graphic +
                QStringLiteral("\" BGColor=") + v.bgcolor + QStringLiteral(" Text=") + v.text +
                QStringLiteral(" Link=") + v.link + QStringLiteral(" VLink=") + v.vlink +
                QStringLiteral(" ALink=") + v.alink + QStringLiteral(">\n\n"),
            QStringLiteral("\n\n</Body>\n\n</HTML>\n")};
}

TagTemplate PageSkeleton::html5(const Values& v) {
    const QString lang = v.lang.trimmed();
    const QString title = v.title.trimmed().isEmpty() ? kUntitled : v.title;
    return {QStringLiteral("<!DOCTYPE html>\n<html") +
                (lang.isEmpty() ? QString() : HtmlText::attribute(QStringLiteral("lang"), lang)) +
                QStringLiteral(">\n\n<head>\n<meta") +
                HtmlText::attribute(QStringLiteral("charset"), charset(v.encoding)) +
                QStringLiteral(">\n<meta name=\"viewport\" content=\"width=device-width, "
                               "initial-scale=1\">\n<title>") +
                HtmlText::text(title) + QStringLiteral("</title>\n") + styleBlock(v) +
                QStringLiteral("</head>\n\n<body>\n\n"),
            QStringLiteral("\n\n</body>\n\n</html>\n")};
}

QString PageSkeleton::without_placeholder(const QString& s) {
    return s.startsWith(QLatin1Char('(')) ? QString() : s;
}

QString PageSkeleton::charset(Encoding e) {
    return e == Encoding::Windows1252 ? QStringLiteral("windows-1252") : QStringLiteral("UTF-8");
}

QString PageSkeleton::system_lang() {
    return QLocale::system().bcp47Name();
}
