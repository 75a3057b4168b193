#pragma once

#include "longrun/ProgressWindow.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The one runner of long work on the user-interface thread (Replace All, the conversions, the
// site tools): a job is worked through in slices, the event loop runs between them once a frame
// so that the windows answer, and the progress window shows how far it is and takes Cancel and
// its close box. One run goes at a time. A run is made and held by a RunScope, which also holds
// the document the run works on; this class holds what the runs share.
class LongRun : public QObject {
public:
    // Milliseconds from a fixed start, never going back.
    using Clock = std::function<qint64()>;

    // What a run works through.
    struct Job {
        // Works on until the job is done (true) or the deadline has passed.
        std::function<bool(const QDeadlineTimer&)> slice;
        // The position reached, for the progress bar.
        std::function<qsizetype()> position;
        // A stop asked for outside the progress window (a dialog's Close); none when empty.
        std::function<bool()> stopAsked;
        // Whether the event loop runs already after the first step, as after every step of a
        // walk by cursor, so that the run can be stopped before it has done more; otherwise the
        // first slice takes a frame like the others.
        bool answerAfterFirstStep = true;
    };
    // The progress bar's range and caption, and how long a run goes before the window shows:
    // 0 shows it at the start.
    struct Shown {
        qsizetype from = 0;
        qsizetype to = 0;
        QString caption;
        qint64 afterMs = 0;
    };
    enum class Outcome {
        Finished,
        // By Cancel, the progress window's close box or the job's own stop request.
        Cancelled,
        // The document's text was changed meanwhile: what the job worked out is stale.
        Changed,
        // The document went away.
        Closed,
        // Another run was going on; nothing was done.
        Refused,
    };

    // How long a slice works before the event loop runs again.
    static constexpr qint64 kFrameMs = 16;
    // How long a run goes before a window that waits shows.
    static constexpr qint64 kShowAfterMs = 300;

    // The progress window goes over main, which also owns the runner. Without a clock the
    // runner reads a monotonic one.
    explicit LongRun(QWidget* main, Clock clock = {});

    bool running() const { return running_; }
    ProgressWindow& progress() { return progress_; }
    qint64 now() const { return clock_(); }

private:
    friend class RunScope;

    Clock clock_;
    ProgressWindow progress_;
    bool running_ = false;
};
