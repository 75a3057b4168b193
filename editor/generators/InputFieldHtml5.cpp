#include "InputFieldHtml5.h"

#include "generators/BoxNumber.h"
#include "markup/HtmlText.h"

#include <QRegularExpression>
#include <algorithm>

// Spelt out rather than built from the classic list, whose initialisation in another file may
// come later.
const QStringList InputFieldHtml5::kTypes = {
    QStringLiteral("Text"),   QStringLiteral("Password"), QStringLiteral("CheckBox"),
    QStringLiteral("Radio"),  QStringLiteral("Submit"),   QStringLiteral("Reset"),
    QStringLiteral("Hidden"), QStringLiteral("Select"),   QStringLiteral("Textarea"),
    QStringLiteral("Email"),  QStringLiteral("Url"),      QStringLiteral("Tel"),
    QStringLiteral("Number"), QStringLiteral("Range"),    QStringLiteral("Date"),
    QStringLiteral("Time"),   QStringLiteral("Color"),    QStringLiteral("Search"),
    QStringLiteral("File")};

namespace {

QString attr(const char* name, const QString& value) {
    return HtmlText::attribute(QLatin1String(name), value);
}

// The attribute when the box holds something: an empty name or value says nothing.
QString given(const char* name, const QString& value) {
    return value.isEmpty() ? QString() : attr(name, value);
}

// The attribute when the box holds a whole number above 0, which is all size and maxlength
// take.
QString count(const char* name, const QString& typed) {
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = digits.match(typed);
    return m.hasMatch() && m.captured(1).toLongLong() > 0 ? attr(name, m.captured(1)) : QString();
}

QStringList list(const QString& box) {
    QStringList items = box.split(InputFieldHtml5::kSeparator);
    for (QString& item : items) {
        item = item.trimmed();
    }
    return box.trimmed().isEmpty() ? QStringList() : items;
}

// One option per value and caption, and as many as the options box asks for: a missing caption
// shows the value, a missing value sends the caption, and an option with neither is numbered.
QString options(const InputFieldText::Values& v) {
    const QStringList values = list(v.value);
    const QStringList captions = list(v.caption);
    const double asked = BoxNumber::rounded(v.options);
    const qsizetype n = std::max(
        {asked > 0 ? static_cast<qsizetype>(std::min<double>(asked, InputFieldText::kMaxOptions))
                   : qsizetype(0),
         values.size(), captions.size()});
    QString out;
    for (qsizetype i = 0; i < n; ++i) {
        QString value = values.value(i);
        QString caption = captions.value(i);
        if (value.isEmpty() && caption.isEmpty()) {
            caption = QStringLiteral("Option %1").arg(i + 1);
        }
        if (caption.isEmpty()) {
            caption = value;
        }
        if (value.isEmpty()) {
            value = caption;
        }
        out += QStringLiteral("<option") + attr("value", value) + QLatin1Char('>') +
               HtmlText::text(caption) + QStringLiteral("</option>\n");
    }
    return out;
}

// The field inside the label its caption makes: the caption before a box, after a check box
// or radio button. Without a caption the field stands alone.
TagTemplate labelled(const QString& caption, bool captionAfter, TagTemplate field) {
    if (caption.trimmed().isEmpty()) {
        return field;
    }
    const QString text = HtmlText::text(caption);
    if (captionAfter) {
        return {QStringLiteral("<label>") + field.leading + QLatin1Char(' ') + text +
                    QStringLiteral("</label>") + field.trailing,
                {}};
    }
    // The selection goes behind the label, or stays inside a field that takes it.
    const QString start = QStringLiteral("<label>") + text + QLatin1Char(' ') + field.leading;
    return field.trailing.isEmpty()
               ? TagTemplate{start + QStringLiteral("</label>"), {}}
               : TagTemplate{start, field.trailing + QStringLiteral("</label>")};
}

} // namespace

QString InputFieldHtml5::refusal(InputFieldText::Values v) {
    const QString select = QStringLiteral("Select");
    if (v.type.trimmed().compare(select, Qt::CaseInsensitive) == 0) {
        v.type = select;
    }
    return InputFieldText::refusal(v);
}

TagTemplate InputFieldHtml5::text(const InputFieldText::Values& v) {
    const QString t = v.type.trimmed().toLower();
    const auto is = [&t](std::initializer_list<const char*> types) {
        return std::any_of(types.begin(), types.end(),
                           [&t](const char* type) { return t == QLatin1String(type); });
    };
    const QString input = QStringLiteral("<input") + attr("type", t) + given("name", v.name);
    if (is({"text", "password", "email", "url", "tel", "search"})) {
        return labelled(v.caption, false,
                        {input + count("size", v.size) + count("maxlength", v.maxlen) +
                             given("value", v.value) + QLatin1Char('>'),
                         {}});
    }
    if (is({"number", "range", "date", "time", "color"})) {
        return labelled(v.caption, false, {input + given("value", v.value) + QLatin1Char('>'), {}});
    }
    if (is({"file"})) {
        return labelled(v.caption, false, {input + QLatin1Char('>'), {}});
    }
    if (is({"checkbox", "radio"})) {
        return labelled(v.caption, true, {input + given("value", v.value) + QLatin1Char('>'), {}});
    }
    if (is({"hidden"})) {
        return {input + given("value", v.value) + QLatin1Char('>'), {}};
    }
    if (is({"submit", "reset"})) {
        // A button of its own: its text is the value, or what a browser would show.
        const QString caption = v.value.trimmed().isEmpty()
                                    ? (t == QLatin1String("submit") ? QStringLiteral("Submit")
                                                                    : QStringLiteral("Reset"))
                                    : v.value;
        return {QStringLiteral("<button") + attr("type", t) + QLatin1Char('>') +
                    HtmlText::text(caption) + QStringLiteral("</button>"),
                {}};
    }
    if (is({"textarea"})) {
        // Its value is its content, with the selection after it.
        return labelled(v.caption, false,
                        {QStringLiteral("<textarea") + given("name", v.name) +
                             count("cols", v.size) + count("maxlength", v.maxlen) +
                             QLatin1Char('>') + HtmlText::text(v.value),
                         QStringLiteral("</textarea>")});
    }
    if (is({"select"})) {
        return {QStringLiteral("<select") + given("name", v.name) + count("size", v.shown) +
                    QStringLiteral(">\n") + options(v) + QStringLiteral("</select>\n"),
                {}};
    }
    return {};
}
