#include "MovingText.h"

#include <QRegularExpression>

namespace {

// The keyframes' name tells whether a page has the rules already.
const QString kMarqueeKeyframes = QStringLiteral("@keyframes marquee");

// The moving part is as wide as its text; its left margin runs to the whole width of the
// element while it moves back by its own width, so that it goes from edge to edge whatever the
// text's length.
const QString kMarqueeRules = QStringLiteral(
    ".marquee { overflow: hidden; white-space: nowrap; }\n"
    ".marquee > span { display: inline-block; animation: marquee 6s linear infinite alternate; "
    "}\n"
    "@keyframes marquee { from { margin-left: 0; transform: none; } "
    "to { margin-left: 100%; transform: translateX(-100%); } }\n"
    "@media (prefers-reduced-motion: reduce) { .marquee > span { animation: none; } }\n");

} // namespace

const QString MovingText::kTemplate =
    QStringLiteral("<div class=\"marquee\" style=\"width: 80%\"><span>|</span></div>");

MovingText::Edit MovingText::styleEdit(const QString& page) {
    if (page.contains(kMarqueeKeyframes)) {
        return {};
    }
    static const QRegularExpression headStart(QStringLiteral("<head[\\s>]"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression headEnd(QStringLiteral("</head\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression styleEnd(QStringLiteral("</style\\s*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch end = headEnd.match(page);
    if (!end.hasMatch()) {
        return {};
    }
    const qsizetype start = page.lastIndexOf(headStart, end.capturedStart());
    const QString head = page.left(end.capturedStart());
    const auto lineStart = [&page](qsizetype at) {
        return at == 0 || page.at(at - 1) == u'\n' ? QString() : QStringLiteral("\n");
    };
    if (const qsizetype style = head.lastIndexOf(styleEnd); style >= 0 && style > start) {
        return {static_cast<int>(style), lineStart(style) + kMarqueeRules};
    }
    const qsizetype at = end.capturedStart();
    return {static_cast<int>(at), lineStart(at) + QStringLiteral("<style>\n") + kMarqueeRules +
                                      QStringLiteral("</style>\n")};
}
