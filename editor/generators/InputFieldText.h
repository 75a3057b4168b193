#pragma once

#include <QString>
#include <QStringList>

// The HTML of one form field as the Input Field Setup dialog writes it: a tag template whose
// "|" stands after the opening tag.
class InputFieldText {
public:
    struct Values {
        QString type;
        QString size;
        QString maxlen;
        QString name;
        QString value;
        QString options;
    };

    // The field types the dialog offers, in their order.
    static const QStringList kTypes;
    // A select list holds no more options than this, so that a mistyped count never
    // exhausts memory.
    static constexpr int kMaxOptions = 32767;

    // Why the field is not written, or "" when it is.
    static QString refusal(const Values& v);
    // The field; "" for a type that is none of kTypes (compared case-sensitively).
    static QString text(const Values& v);
};
