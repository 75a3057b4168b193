#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The head of a rescue copy: which file the copy belongs to and how many bytes of new text
// follow. A copy is one file, the head and then the text, so that it is made and renamed into
// place as a whole; the lengths in the head tell a whole copy from a cut one.
struct RescueRecord {
    QByteArray target; // the file's full path, in the system's bytes
    qint64 textOffset = 0;
    qint64 textSize = 0;

    // The head that goes before size bytes of new text for target.
    static QByteArray head(const QByteArray& target, qint64 size);
    // The longest head there is: a path the system takes and the lengths.
    static constexpr qint64 kLongestHead = 8192;
    // Reads the head from the first bytes of a copy of fileSize bytes; empty unless they are a
    // head followed by exactly the text it announces.
    static std::optional<RescueRecord> read(QByteArrayView first, qint64 fileSize);
};
