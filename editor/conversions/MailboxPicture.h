#pragma once

#include <QPixmap>

// The mailbox's two pictures, drawn here: an empty mailbox with its flag down, and a filled
// one with a letter in its slot and the flag up.
class MailboxPicture {
public:
    static QPixmap draw(bool filled);
};
