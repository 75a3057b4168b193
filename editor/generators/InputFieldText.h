#pragma once

#include "tags/TagTemplate.h"

#include <QString>
#include <QStringList>

// The HTML of one form field as the Input Field Setup dialog writes it, in the two parts that
// go before and after the selection: the opening tag, and what closes the field. The boxes'
// texts are written as typed, "|" and "`" included.
class InputFieldText {
public:
    struct Values {
        QString type;
        QString size;
        QString maxlen;
        QString name;
        QString value;
        QString options;
        // Today's markup only: the visible label (a select list's option captions), and how
        // many rows of a select list show at once ("" = the browser's).
        QString caption = {};
        QString shown = {};
    };

    // The field types the dialog offers, in their order.
    static const QStringList kTypes;
    // A select list holds no more options than this, so that a mistyped count never
    // exhausts memory.
    static constexpr int kMaxOptions = 32767;

    // Why the field is not written, or "" when it is.
    static QString refusal(const Values& v);
    // The field; both parts empty for a type that is none of kTypes (compared
    // case-sensitively).
    static TagTemplate text(const Values& v);
};
