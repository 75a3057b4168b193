#pragma once

#include <QString>

// A reference as a page's href or src holds it: the characters a URL cannot hold as they stand
// are percent-encoded (as UTF-8 bytes), every other one is kept, so that the reference stays
// readable and names the same file or address. HtmlText then makes it an attribute value.
class UrlText {
public:
    // A file's name or path: besides what address() encodes, "%" (read as the start of an
    // escape), "#" and "?" (a fragment and a query), ":" (a name like "a:b.gif" would be read
    // as a scheme) and "\", "^", "|", "[", "]", "{" and "}" (held by no URL as they stand).
    static QString file(const QString& path);
    // An address as it came, from a shortcut say: only what no address holds as it stands, a
    // blank, a control character, '"', "<", ">" and "`"; its own escapes and parts stay.
    static QString address(const QString& url);
};
