#pragma once

#include <QByteArray>
#include <QString>

// What the live preview's server says about what it serves: a file's content type, and the
// live page's text with the script that keeps it following the editor.
class LivePage {
public:
    // The content type of a file, by its name's extension; a page or sheet given as text
    // (utf8) is said to be UTF-8, which is how it is sent.
    static QByteArray contentType(const QString& name, bool utf8);
    // The page's text as sent: the script before the last </body>, or at the end when there is
    // none. The script listens on the page's event stream at eventsPath: "reload" reloads the
    // page with its scroll position kept, "move" goes to the page's new address (its document
    // was saved under another name), "sheet" re-applies the style sheet its data names.
    static QByteArray withScript(const QString& text, const QString& eventsPath);
};
