#pragma once

#include <QPointer>
#include <QString>

class PBForm;
class QWidget;

// The progress window's two operations over the one window of the long runs: set up for a
// range of positions and shown, then told the position reached and asked whether the user wants
// to stop. The window is made (hidden, its stop flag clear) on first reference and unloaded at the
// end of each run, so that every run starts with the flag clear.
class ProgressWindow {
public:
    // The window goes over main, which owns it while it is loaded.
    explicit ProgressWindow(QWidget* main) : main_(main) {}

    // Shows the bar over a..b with caption t; an empty range shows nothing.
    void pbar_setup(qsizetype a, qsizetype b, const QString& t);
    // Moves the bar to v when it lies within the range; whether the user asked to stop.
    bool pbar_val(qsizetype v);
    PBForm* pbform();
    void unload_pbform();
    // Whether the window is loaded and on screen; asking does not load it.
    bool visible() const;

private:
    QWidget* main_;
    QPointer<PBForm> form_;
};
