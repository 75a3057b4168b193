/*
 * Answers the program's questions during the walk by chance, cancelling included. Each override
 * draws an answer, hands it to the base class, logs it, and only then calls the base class's
 * method of the same name, whose result it returns. The answer has to be handed over before that
 * call, and the log line stands ahead of anything the call leads to. Afterwards forget() closes
 * the question.
 */
#include "RandomUi.h"

#include "FixtureFolder.h"
#include "RandomSource.h"
#include "StepLog.h"

#include <QAction>
#include <QMenu>
#include <limits>

RandomUi::RandomUi(RandomSource& random, StepLog& log, const FixtureFolder& folder)
    : random_(random), log_(log), folder_(folder) {}

// Closes one question: the running count goes up, while the base class's record is emptied so that
// it does not grow over a long walk. The overrides call it last, when the result is already held
// in a local.
void RandomUi::forget() {
    ++questions_;
    asked.clear();
    unexpected = 0;
}

Ui::Answer RandomUi::message(const QString& text, const QString& title, Icon icon,
                             Buttons buttons) {
    // The answer is drawn only from the buttons the box offers. Any set not named in the choice
    // below is treated as Yes, No and Cancel.
    static const QList<Answer> ok = {Answer::Ok};
    static const QList<Answer> okCancel = {Answer::Ok, Answer::Cancel};
    static const QList<Answer> yesNo = {Answer::Yes, Answer::No};
    static const QList<Answer> yesNoCancel = {Answer::Yes, Answer::No, Answer::Cancel};
    const QList<Answer>& choices = buttons == Buttons::Ok         ? ok
                                   : buttons == Buttons::OkCancel ? okCancel
                                   : buttons == Buttons::YesNo    ? yesNo
                                                                  : yesNoCancel;
    const Answer a = choices.at(random_.below(static_cast<int>(choices.size())));
    answer(a);
    log_.note(QStringLiteral("message \"%1: %2\" -> %3").arg(title, text).arg(static_cast<int>(a)));
    const Answer given = ScriptedUi::message(text, title, icon, buttons);
    forget();
    return given;
}

std::optional<Ui::FileChoice> RandomUi::openFile(const FileRequest& request) {
    // Left empty, the path stands for Cancel, which happens in about 15 of 100 cases.
    QString path;
    if (random_.chance(85)) {
        // A browser chooser mostly gets the recording browser.
        const bool program = request.filter.contains(QLatin1String(Ui::kProgramPattern));
        // With 85 and 70 percent, about 60 of 100 browser choosers get the recording browser. The
        // second chance is drawn only for a program chooser.
        path = program && random_.chance(70) ? folder_.browser() : random_.pick(folder_.files());
    }
    chooseFile(path, random_.between(1, 3));
    log_.note(
        QStringLiteral("open \"%1\" -> %2").arg(request.title, path.isEmpty() ? "Cancel" : path));
    const std::optional<FileChoice> given = ScriptedUi::openFile(request);
    forget();
    return given;
}

std::optional<Ui::FileChoice> RandomUi::saveFile(const FileRequest& request) {
    // The name is drawn only when the chooser is not cancelled, so the number of draws depends on
    // the answer. A seed therefore replays a walk only while the questions and the order of these
    // draws stay the same.
    const QString path = random_.chance(85) ? folder_.saveName(random_) : QString();
    chooseFile(path, random_.between(1, 3));
    log_.note(
        QStringLiteral("save \"%1\" -> %2").arg(request.title, path.isEmpty() ? "Cancel" : path));
    const std::optional<FileChoice> given = ScriptedUi::saveFile(request);
    forget();
    return given;
}

std::optional<QFont> RandomUi::chooseFont(const QFont& preset) {
    // No value means Cancel; otherwise the size is 6 to 20 points.
    std::optional<QFont> font;
    if (random_.chance(70)) {
        static const QStringList families = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                             QStringLiteral("Monospace")};
        font = QFont(random_.pick(families), random_.between(6, 20));
    }
    pickFont(font);
    log_.note(QStringLiteral("font -> %1").arg(font ? font->toString() : QStringLiteral("Cancel")));
    const std::optional<QFont> given = ScriptedUi::chooseFont(preset);
    forget();
    return given;
}

std::optional<QColor> RandomUi::chooseColor() {
    std::optional<QColor> color;
    if (random_.chance(80)) {
        // Each part is 0 to 255, the range that fromRgb() takes.
        color = QColor::fromRgb(random_.below(256), random_.below(256), random_.below(256));
    }
    pickColor(color);
    log_.note(QStringLiteral("colour -> %1").arg(color ? color->name() : QStringLiteral("Cancel")));
    const std::optional<QColor> given = ScriptedUi::chooseColor();
    forget();
    return given;
}

bool RandomUi::choosePrinter(QPrinter& printer, bool selection) {
    // Printing goes to the one file in the walk's folder or, with an empty path, is cancelled.
    const QString path = random_.chance(60) ? folder_.printout() : QString();
    printTo(path);
    log_.note(QStringLiteral("print -> %1").arg(path.isEmpty() ? QStringLiteral("Cancel") : path));
    const bool given = ScriptedUi::choosePrinter(printer, selection);
    forget();
    return given;
}

QAction* RandomUi::popupMenu(QMenu& menu) {
    QStringList names;
    for (const QAction* item : menu.actions()) {
        // Only entries a user could choose are offered: separators do nothing, and an entry with a
        // submenu merely opens it.
        if (item->isEnabled() && item->isVisible() && !item->isSeparator() && !item->menu()) {
            names << item->objectName();
        }
    }
    const QString name = random_.chance(85) ? random_.pick(names) : QString();
    pickMenuItem(name);
    log_.note(
        QStringLiteral("menu -> %1").arg(name.isEmpty() ? QStringLiteral("dismissed") : name));
    QAction* given = ScriptedUi::popupMenu(menu);
    forget();
    return given;
}

std::optional<int> RandomUi::askNumber(const QString& text, const QString& title, int value,
                                       int lowest, int highest) {
    std::optional<int> n;
    if (random_.chance(80)) {
        // Now and then one out of range first, which the box refuses.
        if (highest < std::numeric_limits<int>::max() && random_.chance(20)) {
            // For a range of 1 to 10 this enters 11, and the valid number entered below follows it
            // as the second try.
            typeNumber(highest + 1);
        }
        n = random_.between(lowest, highest);
    }
    // The entry that settles the question comes last; without a value it is Cancel.
    typeNumber(n);
    log_.note(QStringLiteral("number \"%1\" -> %2")
                  .arg(title, n ? QString::number(*n) : QStringLiteral("Cancel")));
    const std::optional<int> given = ScriptedUi::askNumber(text, title, value, lowest, highest);
    forget();
    return given;
}

std::optional<QString> RandomUi::askText(const QString& text, const QString& title,
                                         const QString& value) {
    std::optional<QString> line;
    if (random_.chance(85)) {
        const int way = random_.below(3);
        // Keeps the offered value, types a text with an ampersand and quotes, or leaves the line
        // empty. An empty line is still an answer, unlike Cancel, where there is no value at all.
        line = way == 0 ? value : way == 1 ? QStringLiteral("typed & \"quoted\"") : QString();
    }
    typeText(line);
    log_.note(
        QStringLiteral("text \"%1\" -> %2").arg(title, line ? *line : QStringLiteral("Cancel")));
    const std::optional<QString> given = ScriptedUi::askText(text, title, value);
    forget();
    return given;
}
