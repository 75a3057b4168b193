#include "BoxNumber.h"

#include <QRegularExpression>
#include <cmath>

double BoxNumber::val(QStringView text) {
    // A sign, digits with at most one decimal point, and an exponent written with E or D.
    static const QRegularExpression number(
        QStringLiteral("^[ \\t\\r\\n]*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[EeDd][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text.toString());
    if (!m.hasMatch()) {
        return 0;
    }
    QString digits = m.captured(1);
    digits.replace(QLatin1Char('D'), QLatin1Char('E')).replace(QLatin1Char('d'), QLatin1Char('e'));
    // Read in the C locale whatever the user's; a number past the double range reads as
    // infinity, which no count accepts.
    return digits.toDouble();
}

double BoxNumber::rounded(QStringView text) {
    return std::nearbyint(val(text));
}
