#pragma once

#include "textcontrol/SelFormat.h"

#include <QFont>
#include <QString>

// What the tracker remembers of the formatting written so far.
struct style_state {
    // 0 left, 1 right, 2 centred; -1 none yet.
    qint16 alignment = -1;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // 0x00BBGGRR; -1 none yet.
    qint32 color = -1;
    bool font_changed = false;
    bool font_open = false;
    QString name;
};

// Turns the formatting of text copied character by character into inline HTML tags: before
// each character it writes a tag for every property that changed, and at the end of a run it
// closes what is still open. Tags come out in a fixed order and are not nested by the tracker.
// Properties are compared with the control's own font (the base), which a reset returns to.
class StyleTracker {
public:
    static constexpr qint16 kReset = 0;
    static constexpr qint16 kStep = 1;
    static constexpr qint16 kClose = 2;

    explicit StyleTracker(const QFont& base) : base_(base) {}

    // Mode 0 resets the record and empties s; mode 1 appends the tags for the character whose
    // formatting is sel; mode 2 appends the closing tags. Other modes do nothing.
    void style_tags(QString& s, const SelFormat& sel, qint16 mode);
    const style_state& state() const { return state_; }

private:
    void step(QString& s, const SelFormat& sel);
    void close(QString& s) const;

    QFont base_;
    style_state state_;
};
