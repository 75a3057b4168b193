#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon: a small terminal screen with a prompt, drawn rather than shipped so the
// installer needs no resource files beside it.
class SetupIcon {
public:
    static QPixmap Pixmap(int size);
    static QIcon Icon(); // 16 and 32 pixel forms
};
