#include "MenuText.h"

QString MenuText::of(const QString& name) {
    QString text;
    text.reserve(name.size() + 2);
    for (const QChar c : name) {
        if (c == u'&') {
            text += QStringLiteral("&&");
        } else if (c.unicode() < 0x20) {
            // The Control Pictures block holds one symbol per control character, in order.
            text += QChar(static_cast<char16_t>(0x2400 + c.unicode()));
        } else if (c.unicode() == 0x7F) {
            text += QChar(u'\u2421');
        } else {
            text += c;
        }
    }
    return text;
}
