#pragma once

#include "longrun/LongRun.h"

#include <QPointer>
#include <functional>

class QPlainTextEdit;

// What a run holds of the document it works on. The run works from the text as it was when it
// started, so an edit made while the event loop turns (an undo, a tag from a palette, the
// document's unloading, which empties it) ends it, and so does the document's going away.
struct TextHold {
    // The document's window: its going away ends the run. The text control when none is given.
    QObject* owner = nullptr;
    // The control whose text the run works from.
    QPlainTextEdit* text = nullptr;
    // The document's flag that silences its change handling: set for the run.
    bool* silenced = nullptr;
    // Whether the control is hidden for the run (so that it neither redraws nor reports its
    // selection while the run works on it) or only made read-only (so that it takes no typing).
    bool hide = false;
    bool readOnly = false;
    // Called when the run ends for an edit made meanwhile: the edit is the user's own, though
    // the silence kept the document from noticing it.
    std::function<void()> edited;
};

// One long run, from the start of the operation to its end. Made while another run is going on,
// it is refused and touches nothing. Otherwise it holds the runner and the document: when it
// goes, however the operation ends, the control's state (hidden, read-only, the change handling)
// is put back as it was, unless the document went away, and the progress window is unloaded.
class RunScope {
public:
    explicit RunScope(LongRun& runner, TextHold hold = {});
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    bool refused() const { return refused_; }
    // Works the job through: a first slice, then, after every slice that left work, the event
    // loop runs once and the run stops for Cancel, a stop the job asks for, an edit of the
    // document or its going away. The progress window shows when shown.afterMs have passed.
    LongRun::Outcome run(const LongRun::Job& job, const LongRun::Shown& shown);
    // Puts the control's state back now, for an operation that writes its result with the
    // change handling on; the progress window stays until the end.
    void restore();

private:
    LongRun& runner_;
    const bool refused_;
    TextHold hold_;
    QPointer<QObject> owner_;
    QPointer<QPlainTextEdit> text_;
    bool held_ = false;
    bool wasHidden_ = false;
    bool wasReadOnly_ = false;
    bool wasSilenced_ = false;
};
