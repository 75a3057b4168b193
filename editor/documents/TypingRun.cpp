/*
 * Tells whether a keystroke continues the open run by comparing it with the document, caret and
 * time typed() last stored.
 */
#include "TypingRun.h"

#include <chrono>

TypingRun::TypingRun()
    : clock([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

// A keystroke 999 ms after the last one still continues; at 1000 ms it does not.
bool TypingRun::continues(const Child* document, int selstart, int sellength) const {
    return document_ && document == document_ && sellength == 0 && selstart == caret_ &&
           clock() - last_ < kPause;
}

void TypingRun::typed(const Child* document, int caret, bool lineBreak) {
    document_ = lineBreak ? nullptr : document;
    caret_ = caret;
    last_ = clock();
}
