#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Character references as pages hold them (&amp;, &#233;, &#xE9;), turned back into the
// characters they stand for, for what reads text out of markup.
class CharacterReferences {
public:
    // The text with every reference it knows decoded: the numeric ones and the named ones that
    // pages commonly use. A name it does not know, or a reference without its ";", is left as
    // it stands; a number that is no character gives U+FFFD, as a browser shows it.
    static QString decode(QStringView text);
    // The names of the named references it knows (without "&" and ";"), in no set order.
    static QStringList names();
};
