/*
 * Builds a tree of sample files under a root and hands out paths within it. The constructor makes
 * the folders first, because write creates no folder for its file, then fills them with pages,
 * other samples and a shell script that records its arguments. files and saveName read the disk
 * when called, so what has been saved since is offered as well.
 */
#include "FixtureFolder.h"

#include "RandomSource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// A page of unique lines; breaks names the break after each line in turn ("\n", "\r\n", "\r").
QByteArray page(const QByteArray& name, const QByteArray& accent, const QList<QByteArray>& breaks) {
    QByteArray bytes;
    for (int i = 0; i < 9; ++i) {
        // The number makes each pair of neighbouring lines unique within the page, so BreakForms
        // can keep all eight breaks even where their forms are mixed.
        bytes += "<p>" + name + " line " + QByteArray::number(i) + " caf" + accent + "\t<B>x</B>";
        if (i < 8) {
            bytes += breaks.at(i % breaks.size());
        }
    }
    return bytes;
}

} // namespace

FixtureFolder::FixtureFolder(const QString& root) : root_(root) {
    for (const char* folder : {"site", "site/Images", "other", "bin", "home", "tmp", "config"}) {
        QDir().mkpath(root_ + QLatin1Char('/') + QLatin1String(folder));
    }
    const QByteArray utf8 = "\xC3\xA9";
    // E9 would open a three-byte sequence in UTF-8, but the tab that page puts after 80 cuts it
    // short, so these pages are not valid UTF-8.
    const QByteArray cp1252 = "\xE9\x80";
    const QList<QByteArray> mixed = {"\r\n", "\n", "\r", "\r\n", "\r\n", "\n"};
    const struct {
        const char* form;
        QList<QByteArray> breaks;
    } forms[] = {{"lf", {"\n"}}, {"crlf", {"\r\n"}}, {"cr", {"\r"}}, {"mixed", mixed}};
    for (const auto& f : forms) {
        const QByteArray form(f.form);
        write("site/" + form + "-utf8.htm", page(form + "-utf8", utf8, f.breaks));
        write("site/" + form + "-1252.htm", page(form + "-1252", cp1252, f.breaks));
    }
    write("site/bom.htm", "\xEF\xBB\xBF" + page("bom", utf8, mixed));
    write("site/Upper Case.HTM", page("upper", cp1252, {"\r\n"}));
    // Long enough that a conversion or a Replace All over it lets the event loop run.
    QByteArray big;
    // Rows 0, 3, 6 and so on end in LF, the others in CR LF: 300 against 600.
    for (int i = 0; i < 900; ++i) {
        big += "row " + QByteArray::number(i) + "\tcell\t<B>x</B>\t" + QByteArray::number(i * 7) +
               (i % 3 == 0 ? "\n" : "\r\n");
    }
    write("site/big.txt", big);
    write("site/table.txt", "name\tsize\tkind\r\nfirst\t1\ta\r\nsecond\t22\tb\r\n");
    write("site/outline.txt", "Fruit\n\tApple\n\t\tGreen\n\tPear\nVegetables\n\tLeek\n");
    write("site/Import.rtf",
          "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b bold} one\\tab two\\par "
          "\\i three\\i0\\par\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row}");
    write("site/Link.url", "[InternetShortcut]\r\nURL=http://example.org/a page\r\n");
    // The literal macro keeps the zero bytes; a plain string would end at the first one, after
    // seven bytes.
    write("site/Images/pic.GIF", QByteArrayLiteral("GIF89a\x01\x00\x01\x00\x00\x00\x00;"));
    write("other/photo.gif", QByteArrayLiteral("GIF89a\x02\x00\x02\x00\x00\x00\x00;"));
    write("other/tune.wav", QByteArrayLiteral("RIFF\x04\x00\x00\x00WAVE"));
    write("other/notes.txt", page("notes", cp1252, mixed));
    // The only program a preview may start: it writes down each call and leaves.
    write("bin/browser",
          "#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(root_) + "/browser.record'\n");
    // A newly written file is not executable, and the script could not be started without this.
    QFile::setPermissions(browser(), QFile::permissions(browser()) | QFileDevice::ExeOwner);
}

void FixtureFolder::write(const QByteArray& name, const QByteArray& bytes) const {
    QFile f(root_ + QLatin1Char('/') + QString::fromUtf8(name));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
}

QStringList FixtureFolder::files() const {
    QStringList list;
    for (const char* folder : {"/site", "/other"}) {
        QDirIterator it(root_ + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            list << it.next();
        }
    }
    // The directory iterator promises no order, and a seed can only pick the same file again from
    // a list in the same order. The browser is added last, so the list is never empty.
    list.sort();
    list << browser();
    return list;
}

QString FixtureFolder::saveName(RandomSource& random) const {
    if (random.chance(30)) {
        const QStringList existing = QDir(site()).entryList(QDir::Files, QDir::Name);
        // With nothing in the folder yet, the choice falls through to the fixed names. One of
        // those may exist too, once it has been saved.
        if (!existing.isEmpty()) {
            return site() + QLatin1Char('/') + random.pick(existing);
        }
    }
    static const QStringList names = {QStringLiteral("saved.htm"), QStringLiteral("page two.htm"),
                                      QStringLiteral("Notes.TXT"), QStringLiteral("cgi.pl")};
    return site() + QLatin1Char('/') + random.pick(names);
}
