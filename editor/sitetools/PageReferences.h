#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class ReferenceRewriter;

// The references to renamed files in the pages and style sheets of a folder on disk. Each file
// that needs a change is saved the safe way (a failed write leaves it as it was), in the
// encoding and with the line breaks it had: only the references' bytes change.
class PageReferences {
public:
    struct Unchanged {
        QString name;
        QString reason;
    };
    struct Result {
        QStringList rewritten;
        std::vector<Unchanged> unchanged;
    };
    // Every page of the folder but those named in open (their text is in the editor and is
    // changed there) and the preview's scratch pages ("~" names).
    static Result rewrite(const QString& folder, const ReferenceRewriter& rewriter,
                          const QSet<QString>& open);
};
