/*
 * Builds the markup of one form field from the dialog's texts, choosing the attributes by type.
 * The caller asks refusal() first, which objects only to a select list with too many options, and
 * then text(), which returns the parts before and after the selection. Both read the option count
 * through BoxNumber, so they agree on its rounding.
 */
#include "InputFieldText.h"

#include "BoxNumber.h"

#include <algorithm>

const QStringList InputFieldText::kTypes = {QStringLiteral("Text"),     QStringLiteral("Password"),
                                            QStringLiteral("CheckBox"), QStringLiteral("Radio"),
                                            QStringLiteral("Submit"),   QStringLiteral("Reset"),
                                            QStringLiteral("Hidden"),   QStringLiteral("Select")};

namespace {

const QString kSelect = QStringLiteral("Select");

QString attribute(const char* name, const QString& value) {
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}

} // namespace

QString InputFieldText::refusal(const Values& v) {
    // The limit applies to the rounded count: "32767.4" passes as 32767, while "32767.5" becomes
    // 32768 and is refused.
    if (v.type == kSelect && BoxNumber::rounded(v.options) > kMaxOptions) {
        return QStringLiteral("A select list can have at most %1 options.").arg(kMaxOptions);
    }
    return {};
}

TagTemplate InputFieldText::text(const Values& v) {
    const QString& t = v.type;
    const QString type = QStringLiteral("<Input Type=\"") + t + QLatin1Char('"');
    const QString end = QStringLiteral("</Input>");
    if (t == QLatin1String("Text") || t == QLatin1String("Password")) {
        return {type + attribute("Name", v.name) + attribute("Size", v.size) +
                    attribute("Maxlength", v.maxlen) + attribute("Value", v.value) +
                    QLatin1Char('>'),
                end};
    }
    if (t == QLatin1String("Hidden") || t == QLatin1String("CheckBox") ||
        t == QLatin1String("Radio")) {
        return {type + attribute("Name", v.name) + attribute("Value", v.value) + QLatin1Char('>'),
                end};
    }
    if (t == QLatin1String("Submit") || t == QLatin1String("Reset")) {
        return {type + attribute("Value", v.value) + QLatin1Char('>'), end};
    }
    if (t == kSelect) {
        // The select tag ends its line after the caret; each empty option has a line of its own.
        const double n = BoxNumber::rounded(v.options);
        // The count is limited while still a double, because converting infinity or a huge value
        // to int is undefined. "2.5" gives two options; "-3" and "x" give none.
        const int options = n > 0 ? static_cast<int>(std::min<double>(n, kMaxOptions)) : 0;
        return {QStringLiteral("<Select name =\"") + v.name + QStringLiteral("\" Size=\"") +
                    v.options + QStringLiteral("\">"),
                QStringLiteral("\n") + QStringLiteral("<Option>\n").repeated(options) +
                    QStringLiteral("</select>\n")};
    }
    // Both parts empty tell the caller there is nothing to insert.
    return {};
}
