#pragma once

#include <QString>
#include <QStringList>

// What an attribute value names, guessed from the markers it contains: a web address by its
// scheme, a picture, a sound or a page by the ending of its file name. Markers are matched
// anywhere in the value and in their exact letter case; the kinds are tried in the order of
// the enumeration, so an address that ends in a picture name is a link.
class ValueKind {
public:
    enum Kind { None, Link, Picture, Sound, Html };

    static Kind of(const QString& value);
    // The markers of one kind, in the order they are tried.
    static const QStringList& markers(Kind kind);

    // In today's pages: the classic markers with those of today's formats and schemes, matched
    // in any letter case (cameras write ".JPG"); a value that names nothing by them is named by
    // the attribute that holds it, the src of an img or an audio element. tag and attribute are
    // in lower case.
    static Kind of(const QString& value, const QString& tag, const QString& attribute);
    static const QStringList& current_markers(Kind kind);
};
