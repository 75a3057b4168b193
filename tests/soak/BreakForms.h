#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The line-break form of every line of a file as it was read, to tell whether a save kept the
// form of the lines that were not edited. A line counts as unedited when it still stands, word
// for word, before the line that followed it in the file: the break between them must then
// have the form it had. Texts hold their breaks in their own forms ("\r\n", "\r", "\n").
class BreakForms {
public:
    BreakForms() = default;
    explicit BreakForms(const QString& fileText);

    // The unedited lines of saved whose break changed its form, described; a line that is or
    // stands before one of the edited lines does not count.
    QStringList changed(const QString& saved, const QSet<QString>& edited) const;

private:
    struct Line {
        QString text;
        QString brk;
    };
    static QList<Line> lines(const QString& fileText);
    static QString key(const QString& line, const QString& next);

    // The pair of lines to the break between them; a pair that the file holds twice with
    // different breaks tells nothing and is left out.
    QHash<QString, QString> breaks_;
};
