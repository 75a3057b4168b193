#pragma once

#include <QString>
#include <QStringList>

class RandomSource;

// The walk's own folder and what it holds: pages with every line-break form (LF, CR LF, CR and
// a mix) in both encodings the program reads, a tabbed list (and one long enough that a
// conversion lets the event loop run), an outline, an RTF file, a shortcut, a picture and a
// sound, files a folder away from the pages, a browser that only writes down its calls, and
// the folders the environment points at (home, settings, temp), so that nothing the program
// does lands outside it.
class FixtureFolder {
public:
    // Makes the folders and files under root, which exists and is empty.
    explicit FixtureFolder(const QString& root);

    QString root() const { return root_; }
    // The pages' folder.
    QString site() const { return root_ + QStringLiteral("/site"); }
    QString home() const { return root_ + QStringLiteral("/home"); }
    QString temp() const { return root_ + QStringLiteral("/tmp"); }
    QString config() const { return root_ + QStringLiteral("/config"); }
    QString browser() const { return root_ + QStringLiteral("/bin/browser"); }
    QString printout() const { return root_ + QStringLiteral("/printout.pdf"); }
    // Every file a chooser may offer now: the pages' folder and the one beside it.
    QStringList files() const;
    // A name in the pages' folder for Save As: often a new one, sometimes a file that exists.
    QString saveName(RandomSource& random) const;

private:
    void write(const QByteArray& name, const QByteArray& bytes) const;
    QString root_;
};
