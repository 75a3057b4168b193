#pragma once

#include <QDeadlineTimer>
#include <QString>

// A conversion of a stretch of the document into HTML or back, worked out away from the window
// from the text and formatting read at its start. It runs in slices of time so that its caller
// can keep the progress window answering; the caller writes the result into the document.
class Conversion {
public:
    virtual ~Conversion() = default;

    // Works on until the conversion is done (true) or the deadline has passed.
    virtual bool run(const QDeadlineTimer& deadline) = 0;
    // The position reached, for the progress bar.
    qsizetype position() const { return position_; }
    // The text that replaces the stretch; empty when there is nothing to write.
    virtual QString result() const = 0;

protected:
    // Whether to stop for the deadline: the clock is read once every so many steps.
    bool due(const QDeadlineTimer& deadline) {
        return ++steps_ % kClockEvery == 0 && deadline.hasExpired();
    }

    qsizetype position_ = 0;

private:
    static constexpr unsigned kClockEvery = 256;
    unsigned steps_ = 0;
};
