#pragma once

#include <QString>
#include <QStringList>

// Text and attribute values as HTML holds them: what the user typed or a file held goes into a
// page as characters, never as markup.
class HtmlText {
public:
    // Character data: &, < and > as references.
    static QString text(const QString& s);
    // One character of it put on the end of out, for writers that go a character at a time.
    static void append(QString& out, QChar c);
    // A value as it stands between an attribute's double quotes: &, <, > and " as references.
    static QString value(const QString& s);
    // ` name="value"`, the value as value() writes it; the leading space lets the attributes of
    // a tag be joined as they are made.
    static QString attribute(const QString& name, const QString& value);
    // ` style="a: 1; b: 2"` from declarations "a: 1", "b: 2"; nothing when there are none.
    static QString style(const QStringList& declarations);
};
