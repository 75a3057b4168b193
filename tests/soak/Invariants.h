#pragma once

#include "BreakForms.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class Child;
class Main;

// What must hold after every step of the walk, read from the program's documents before and
// after the step:
// - a document saved in the step reads back as its text, in the bytes of its encoding, and the
//   lines not edited since it was read keep their line-break form;
// - a command that changed the current document and took undo snapshots is taken back by Undo
//   (once for each snapshot: an import takes one for the insertion and one for the conversion)
//   to exactly the text before it, and Redo as often gives back the text after it;
// - the documents the step did not work on did not change;
// - a document whose text changed is marked changed, unless it was saved.
class Invariants {
public:
    enum class Step {
        // Typing, selecting, switching windows: no undo snapshot is owed.
        Plain,
        // A command: its change to the current document is one that Undo takes back.
        Command,
    };

    void before(Main& main);
    // The walk typed into `doc`, or took a step back in it, while a long operation of the step
    // let the event loop run: its text may change in the step though it was current neither
    // before nor after it, and its change is not the command's alone.
    void worked_on(const Child* doc) { meanwhile_.insert(doc); }
    QStringList after(Main& main, Step step);
    // A new program: nothing of the old one is compared.
    void forget();

private:
    struct State {
        QPointer<Child> doc;
        QString text;
        QString path;
        bool changed = false;
        bool noname = true;
        // Undo snapshots of the document.
        int snapshots = 0;
    };
    static State state(Main& main, Child& doc);
    // The file as it was first seen in a window, for its lines' breaks.
    void remember_origin(Child& doc);
    QStringList check_save(Main& main, const State& now);
    QStringList check_undo(Main& main, Child& doc, const State& was, const State& now);

    QHash<const Child*, State> before_;
    QHash<const Child*, BreakForms> origins_;
    // The lines each document's edits touched since it was first seen: a line pasted over
    // itself is as new as any other, and its break takes the form of the line it went into.
    QHash<const Child*, QSet<QString>> edited_;
    QPointer<Child> current_;
    QSet<const Child*> meanwhile_;
    bool undoOk_ = false;
};
