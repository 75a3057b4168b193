#pragma once

#include "generators/InputFieldText.h"
#include "tags/TagTemplate.h"

#include <QString>
#include <QStringList>

// One form field as the Input Field Setup dialog writes it in today's markup: an input without
// end tag, its caption as the label round it, a select list with an option for each value and
// caption, a button for Submit and Reset. Every typed text is escaped; a number box whose text
// is no count adds nothing. The selection goes behind the field, or into a text area.
class InputFieldHtml5 {
public:
    // The types offered in today's markup: the classic ones, then a text area and today's
    // input types. A type is matched whatever its case.
    static const QStringList kTypes;
    // A select list's values and captions are typed into their boxes as lists, separated so.
    static inline const QChar kSeparator = QLatin1Char(',');

    // Why the field is not written, or "" when it is: the classic limits, whatever the case.
    static QString refusal(InputFieldText::Values v);
    // Both parts empty for a type that is none of kTypes.
    static TagTemplate text(const InputFieldText::Values& v);
};
