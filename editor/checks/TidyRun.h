#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One message of the HTML checking library, as it gave it: its place (1-based line and column
// counted in characters, a tab one character; 0 when it belongs to the whole page), its level,
// its code's name, its text and the names it was made with.
struct TidyFinding {
    int line = 0;
    int column = 0;
    bool error = false;
    QString key;
    QString message;
    QStringList args;
};

// One run of the checking library over a page, through its message callback; its own
// program is never run. Every call makes a document of its own, so that runs on several threads
// share nothing.
class TidyRun {
public:
    // The page's UTF-8 bytes; blockTags and inlineTags are elements the library does not know,
    // taken as elements of that kind. Autonomous custom elements it meets are taken as inline.
    // fragment: the page is made around a template's content, in which a <style> is in its place
    // wherever it stands. Only the warnings and errors come back (no summary, no information).
    static QList<TidyFinding> run(const QByteArray& utf8, const QStringList& blockTags,
                                  const QStringList& inlineTags, bool fragment);
};
