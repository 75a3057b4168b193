#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One command of a Program Manager execute string, such as [AddItem(a, b, c,, -1, -1, d)].
struct ProgmanCommand {
    QString name;
    QStringList arguments;

    // Reads an execute string: commands in brackets, one after another (blanks between them
    // allowed), each a name with an optional argument list in parentheses. Arguments are
    // separated by commas and trimmed of blanks; one in double quotes may hold commas, brackets
    // and parentheses, and loses its quotes. Empty, with error set, when the text breaks that
    // syntax.
    static std::optional<QList<ProgmanCommand>> Parse(const QString& text, QString& error);
};
