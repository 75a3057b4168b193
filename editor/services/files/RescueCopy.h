#pragma once

#include "RescueRecord.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A copy of the new text of a file that is written over where it is (its folder takes no new
// file), kept in the user's state folder until that write is whole: a crash in the middle of
// the write leaves the file half new, half old, and this copy to restore it from. A copy is
// made under a passing name and takes its own only once it is whole and on the disk, so that a
// cut copy is never taken for one. Its file stays locked while the copy is held, so that another
// instance of the program does not take a write in progress for an interrupted one.
class RescueCopy {
public:
    RescueCopy() = default;
    RescueCopy(RescueCopy&& other) noexcept;
    RescueCopy& operator=(RescueCopy&&) = delete;
    RescueCopy(const RescueCopy&) = delete;
    RescueCopy& operator=(const RescueCopy&) = delete;
    // A copy still held stays on the disk, unlocked, for the next start to find.
    ~RescueCopy();

    // $XDG_STATE_HOME/Tagsmith/rescue, by default ~/.local/state/Tagsmith/rescue.
    static QString folder();

    // Keeps bytes, synced to the disk, as the copy for target, a full path in the system's
    // bytes; a copy kept earlier for the same file is replaced. The error, fit to show, or ""
    // when the copy is kept and held.
    QString keep(const QByteArray& target, const QByteArray& bytes);
    // Removes the copy held, unless another write has put a copy of its own in its place.
    void drop();

    // The whole copies that interrupted writes left, each held. Copies held by a running
    // instance are passed over; the passing names of copies cut short while being made, which
    // were never used, are removed.
    static std::vector<RescueCopy> leftOver();
    // The file the copy belongs to.
    QString target() const;
    // The error, or "" when bytes hold the copy's text.
    QString read(QByteArray& bytes) const;

private:
    int fd_ = -1;
    QByteArray path_;
    RescueRecord record_;
};
