#pragma once

#include <QList>
#include <QString>

// The contents of a page's outermost <template> elements. A template's content is a fragment of
// its own, which may begin with a table row or a list item, so the checking library sees the page
// with each content blanked out (spaces, its line breaks kept, so every place stays where it
// was) and each content apart, in a page made around it that gives its first element the
// parent it needs.
class TemplateParts {
public:
    struct Part {
        qsizetype start = 0; // the content's first character in the page
        qsizetype end = 0;   // one past its last
    };

    explicit TemplateParts(const QString& page);

    const QList<Part>& parts() const { return parts_; }
    // The page with every part's content blanked.
    const QString& blanked() const { return blanked_; }
    // The page made around a part's content: a first line of its own opens the parents the
    // content's first element needs, the content starts on the second line at column 1, and the
    // parents close on the line after it.
    QString wrapped(const Part& part) const;

private:
    const QString& page_;
    QList<Part> parts_;
    QString blanked_;
};
