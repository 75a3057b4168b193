/*
 * Turns a completion context into the names to offer and a chosen name into the text to insert.
 * The context's kind selects a table of names, which is put into the markup's letter case and then
 * narrowed to the names that begin with the prefix. Whether typing opens the list is decided from
 * the context alone, without looking up names.
 */
#include "aids/CompletionItems.h"

#include "htmldata/HtmlCatalog.h"
#include "markup/CharacterReferences.h"

namespace {

using Kind = CompletionContext::Kind;

// The classic tags are written capitalised (<Table Border=...>), as the palettes write them.
QStringList completionCapitalised(QStringList names) {
    // Only the first letter changes: "bgcolor" becomes "Bgcolor".
    for (QString& n : names) {
        if (!n.isEmpty()) {
            n[0] = n[0].toUpper();
        }
    }
    return names;
}

QStringList completionNames(const CompletionContext& c) {
    switch (c.kind) {
    case Kind::Elements:
        return HtmlCatalog::elements();
    case Kind::Attributes:
        return HtmlCatalog::attributesOf(c.element);
    case Kind::Values:
        return HtmlCatalog::valuesOf(c.element, c.attribute);
    case Kind::CssProperties:
        return HtmlCatalog::cssProperties();
    case Kind::References: {
        QStringList names = CharacterReferences::names();
        // Ignoring case puts names such as Eacute and eacute next to each other.
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    case Kind::None:
        break;
    }
    return {};
}

} // namespace

QStringList CompletionItems::of(const CompletionContext& context, Markup markup) {
    QStringList names = completionNames(context);
    // Reference names keep their case because it carries meaning: &Eacute; and &eacute; are
    // different characters.
    if (markup == Markup::Classic &&
        (context.kind == Kind::Elements || context.kind == Kind::Attributes)) {
        names = completionCapitalised(names);
    }
    QStringList out;
    for (const QString& n : std::as_const(names)) {
        // An empty prefix lets the whole table through.
        if (n.startsWith(context.prefix, Qt::CaseInsensitive)) {
            out << n;
        }
    }
    return out;
}

// With nothing typed yet, "&" opens the list but the space in "<td " does not; "<td a" does.
bool CompletionItems::opensOn(const CompletionContext& context) {
    return context.kind != Kind::None &&
           (!context.prefix.isEmpty() ||
            (context.kind != Kind::Attributes && context.kind != Kind::CssProperties));
}

// For "border" the text is border="" and the caret steps back 1, to between the quotes. Elements
// and values are inserted as they are.
CompletionItems::Insert CompletionItems::insertion(CompletionContext::Kind kind,
                                                   const QString& choice) {
    switch (kind) {
    case Kind::Attributes:
        return {choice + QStringLiteral("=\"\""), 1};
    case Kind::CssProperties:
        return {choice + QStringLiteral(": "), 0};
    case Kind::References:
        return {choice + QLatin1Char(';'), 0};
    default:
        break;
    }
    return {choice, 0};
}
