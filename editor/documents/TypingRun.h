#pragma once

#include <QtGlobal>
#include <functional>

class Child;

// A run of typing or deleting in one document, which Undo takes back as one step. The run
// ends with a pause, a move of the caret away from where the last keystroke left it, a line
// break or a command; the next keystroke begins a new run (and so a new undo step).
class TypingRun {
public:
    // A pause this long, in milliseconds, ends the run.
    static constexpr qint64 kPause = 1000;

    TypingRun();

    // Milliseconds from any fixed point, rising; the steady clock unless a test sets another.
    std::function<qint64()> clock;

    // Whether a keystroke in the document with that selection goes on with the open run.
    bool continues(const Child* document, int selstart, int sellength) const;
    // A keystroke changed the document and left the caret at `caret`; a line break ends the run
    // with it.
    void typed(const Child* document, int caret, bool lineBreak);
    void close() { document_ = nullptr; }

private:
    const Child* document_ = nullptr;
    int caret_ = 0;
    qint64 last_ = 0;
};
