/*
 * Builds the tags for links, pictures and sounds as plain strings. A chosen file or address first
 * goes through reference(), and its result is then handed to the tag builders, which leave quoting
 * to HtmlText.
 */
#include "ComponentMarkup.h"

#include "markup/HtmlText.h"
#include "markup/UrlText.h"

#include <QDir>

QString ComponentMarkup::reference(const QString& chosen, bool address, const QString& pageFolder) {
    if (address) {
        return UrlText::address(chosen);
    }
    // From the folder /site/pages the file /site/img/a.png becomes ../img/a.png; a name that is
    // already relative is passed on untouched.
    const bool fromPage = !pageFolder.isEmpty() && QDir::isAbsolutePath(chosen);
    return UrlText::file(fromPage ? QDir(pageFolder).relativeFilePath(chosen) : chosen);
}

QString ComponentMarkup::link(const QString& reference) {
    return QStringLiteral("<a") + HtmlText::attribute(QStringLiteral("href"), reference) +
           QLatin1Char('>');
}

QString ComponentMarkup::image(const QString& reference, const QString& alt, QSize size) {
    QString tag = QStringLiteral("<img") + HtmlText::attribute(QStringLiteral("src"), reference) +
                  HtmlText::attribute(QStringLiteral("alt"), alt);
    // QSize() is invalid and leaves both attributes out, while 0 by 0 counts as valid.
    if (size.isValid()) {
        tag += HtmlText::attribute(QStringLiteral("width"), QString::number(size.width())) +
               HtmlText::attribute(QStringLiteral("height"), QString::number(size.height()));
    }
    return tag + QLatin1Char('>');
}

QString ComponentMarkup::sound(const QString& reference) {
    return QStringLiteral("<audio") + HtmlText::attribute(QStringLiteral("src"), reference) +
           QStringLiteral(" controls loop></audio>");
}
