#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Rewrites the references of a page to files of its folder that were renamed. A reference is
// the value of an href, src, srcset or background attribute, or of a style sheet's url(); it is
// rewritten when it is relative and, resolved against the folder the page lies in, names one of
// the renamed files there ("Logo.GIF", "./Logo.GIF", "../site/Logo.GIF"). Only the name is
// replaced: what leads to it, a "?query" and a "#fragment" stay as written, and a name written
// with percent escapes keeps them where its characters had them. Addresses with a scheme, paths
// from a root and references into other folders are left alone.
//
// Works on text only; where the text comes from and goes to is the caller's.
class ReferenceRewriter {
public:
    struct Edit {
        qsizetype start;
        qsizetype end;
        QString text;
    };

    // folder: the pages' folder, absolute, with "/" between its parts; renames: each old file
    // name to its new one, both without a folder.
    ReferenceRewriter(const QString& folder, QHash<QString, QString> renames);

    // What to change in text, as rising ranges apart from each other, each with its new text.
    std::vector<Edit> edits(const QString& text) const;
    // text with its edits made.
    QString rewrite(const QString& text) const;

    // Whether a file of this name is read for references: pages and style sheets.
    static bool holds_references(const QString& name);

private:
    // The edit of one reference written at start..end of text, if it names a renamed file.
    void reference(QStringView text, qsizetype start, qsizetype end, std::vector<Edit>& out) const;
    // The references of a srcset value: each candidate's address, before its descriptor.
    void candidates(QStringView text, qsizetype start, qsizetype end, std::vector<Edit>& out) const;

    QStringList folder_;
    QHash<QString, QString> renames_;
};
