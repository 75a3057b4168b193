#pragma once

#include <QString>

// A tag template: the first "|" marks where the selection or caret goes, and each grave accent
// stands for a line break. "<B>|</B>" puts <B> before the selection and </B> after it.
struct TagTemplate {
    QString leading;
    QString trailing;

    static TagTemplate split(const QString& q);
};
