#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// What list the completion offers with the caret where it stands, worked out from the text just
// before the caret and the colouring's scan state at the start of that text: the colouring and
// the completion read a page alike. Only that stretch is scanned (a few lines), never the page.
class CompletionContext {
public:
    enum class Kind {
        None,
        Elements,      // after "<"
        Attributes,    // inside a start tag, where an attribute's name goes
        Values,        // inside an attribute's value
        CssProperties, // where a declaration begins: style sheets and style attributes
        References,    // after "&"
    };

    Kind kind = Kind::None;
    // The name typed so far, which a choice replaces, and where it begins in the text given.
    QString prefix;
    qsizetype prefixStart = 0;
    // The element whose tag the caret is in (empty when its name lies further back than the
    // text given), and the attribute whose value it is in.
    QString element;
    QString attribute;

    // `text` is the page from the start of a line up to the caret, its lines apart by line feeds
    // or paragraph separators, and `state` the packed scan state that line begins in.
    static CompletionContext at(QStringView text, std::uint32_t state);
    // The packed state a style sheet page begins in, for `at` on a page that is all CSS.
    static std::uint32_t cssPage();
};
