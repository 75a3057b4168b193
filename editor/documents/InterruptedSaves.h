#pragma once

class Ui;

// At start-up, offers back the new text of every file whose write over itself was cut short
// (see RescueCopy). A copy is only ever taken away when its text is in its file or the user
// says so: one the user does not restore is offered again at the next start unless they
// choose to discard it.
class InterruptedSaves {
public:
    static void offer(Ui& ui);
};
