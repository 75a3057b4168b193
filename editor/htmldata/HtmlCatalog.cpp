/*
 * Answers questions about HTML and CSS names, and lists them, from the tables in HtmlTables. A
 * query first turns its names into lower-case ASCII keys, where an empty key means that the name
 * cannot be in a table, and then compares views of those keys with the rows. Most lookups are
 * binary searches, so the tables must stay sorted: element rows by element then attribute, value
 * rows by element, attribute, then value. Custom elements and the svg and math roots are
 * recognised by rule, without the tables.
 */
#include "htmldata/HtmlCatalog.h"

#include "htmldata/HtmlTables.h"

#include <QByteArray>
#include <algorithm>
#include <string_view>
#include <tuple>

namespace {

// The lower-case Latin-1 form of a name; anything outside ASCII makes it no name of the table.
QByteArray catalogKey(QStringView name) {
    // The ASCII test comes before lowering, because a character such as the Kelvin sign lowers to
    // a plain "k" and would otherwise pass as a letter of the name.
    QByteArray key;
    key.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            return {};
        }
        key.append(static_cast<char>(c.toLower().unicode()));
    }
    return key;
}

// The view points into key and owns nothing, so key must live as long as the view is used.
std::string_view catalogView(const QByteArray& key) {
    return {key.constData(), static_cast<size_t>(key.size())};
}

bool catalogHasName(std::span<const std::string_view> names, std::string_view name) {
    return std::binary_search(names.begin(), names.end(), name);
}

// Searching by element alone works because the rows are sorted by element first. The search stops
// at the first row not below the name, which may be the end or another element, hence both checks.
bool catalogHasElement(std::string_view element) {
    const auto table = HtmlTables::elementAttributes();
    const auto it = std::lower_bound(
        table.begin(), table.end(), element,
        [](const HtmlTables::ElementAttribute& e, std::string_view n) { return e.element < n; });
    return it != table.end() && it->element == element;
}

bool catalogHasPair(std::string_view element, std::string_view attribute) {
    const auto table = HtmlTables::elementAttributes();
    const HtmlTables::ElementAttribute wanted{element, attribute};
    return std::binary_search(
        table.begin(), table.end(), wanted,
        [](const HtmlTables::ElementAttribute& a, const HtmlTables::ElementAttribute& b) {
            return a.element != b.element ? a.element < b.element : a.attribute < b.attribute;
        });
}

// Attributes no list can hold, as any name with their prefix is valid.
bool catalogIsOpenAttribute(std::string_view a) {
    // The prefix alone is not enough: "data-" has five characters and fails, "data-x" passes.
    if ((a.starts_with("data-") || a.starts_with("aria-")) && a.size() > 5) {
        return true;
    }
    // Event handlers: "onclick" passes, while "on" and "on-click" do not. The name must already be
    // in lower case.
    return a.size() > 2 && a.starts_with("on") &&
           std::all_of(a.begin() + 2, a.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

QString catalogText(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QStringList catalogSorted(QStringList names) {
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace

// "my-card" is a custom element; "1-card" is not, as it does not begin with a letter, nor is
// "card", which has no hyphen. The empty test must come first, since front() needs a character.
bool HtmlCatalog::isCustomElement(QStringView name) {
    const QByteArray key = catalogKey(name);
    if (key.isEmpty() || key.front() < 'a' || key.front() > 'z' || !key.contains('-')) {
        return false;
    }
    // Hyphenated names that SVG and MathML already use, which the HTML standard keeps from custom
    // elements.
    static constexpr std::string_view kReserved[] = {
        "annotation-xml", "color-profile", "font-face",     "font-face-format",
        "font-face-name", "font-face-src", "font-face-uri", "missing-glyph"};
    return std::find(std::begin(kReserved), std::end(kReserved), catalogView(key)) ==
           std::end(kReserved);
}

bool HtmlCatalog::isForeignRoot(QStringView name) {
    const QByteArray key = catalogKey(name);
    return key == "svg" || key == "math";
}

bool HtmlCatalog::isElement(QStringView name) {
    return catalogHasElement(catalogView(catalogKey(name))) || isCustomElement(name) ||
           isForeignRoot(name);
}

// Custom elements and foreign roots take whatever attribute is asked about, so they are settled
// before the tables. For the rest the element must be in the table: an unknown one gets false even
// for a global attribute or a "data-" name.
bool HtmlCatalog::takesAttribute(QStringView element, QStringView attribute) {
    if (isCustomElement(element) || isForeignRoot(element)) {
        return true;
    }
    const QByteArray e = catalogKey(element);
    const QByteArray a = catalogKey(attribute);
    if (a.isEmpty() || !catalogHasElement(catalogView(e))) {
        return false;
    }
    return catalogIsOpenAttribute(catalogView(a)) ||
           catalogHasName(HtmlTables::globalAttributes(), catalogView(a)) ||
           catalogHasPair(catalogView(e), catalogView(a));
}

// True when the value is listed, ignoring case and outer white space: " LEFT " is looked up as
// "left". False does not prove a value wrong, as an attribute without rows in the table gets it
// too.
bool HtmlCatalog::allowsValue(QStringView element, QStringView attribute, QStringView value) {
    const QByteArray a = catalogKey(attribute);
    const QByteArray v = catalogKey(value.trimmed());
    if (a.isEmpty() || v.isEmpty()) {
        return false;
    }
    const auto table = HtmlTables::attributeValues();
    const auto less = [](const HtmlTables::AttributeValue& x, const HtmlTables::AttributeValue& y) {
        return std::tie(x.element, x.attribute, x.value) <
               std::tie(y.element, y.attribute, y.value);
    };
    // The second pass, with an empty element, finds the rows shared by all elements. Both passes
    // count here, whereas valuesOf() leaves out the shared rows when the element has its own.
    for (const QByteArray& e : {catalogKey(element), QByteArray()}) {
        const HtmlTables::AttributeValue wanted{catalogView(e), catalogView(a), catalogView(v)};
        if (std::binary_search(table.begin(), table.end(), wanted, less)) {
            return true;
        }
    }
    return false;
}

bool HtmlCatalog::isCssProperty(QStringView name) {
    const QByteArray key = catalogKey(name);
    return !key.isEmpty() && catalogHasName(HtmlTables::cssProperties(), catalogView(key));
}

bool HtmlCatalog::isVoid(QStringView name) {
    // The void elements of current HTML, and the obsolete ones browsers still read so.
    static constexpr std::string_view kVoid[] = {
        "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr",
        "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr"};
    const QByteArray key = catalogKey(name);
    // A linear search, so the list above need not be kept sorted.
    return std::find(std::begin(kVoid), std::end(kVoid), catalogView(key)) != std::end(kVoid);
}

// Rows of one element stand together, so comparing with the row before is enough to list each name
// once.
QStringList HtmlCatalog::elements() {
    QStringList names;
    std::string_view last;
    for (const HtmlTables::ElementAttribute& e : HtmlTables::elementAttributes()) {
        if (e.element != last) {
            names << catalogText(e.element);
            last = e.element;
        }
    }
    return names;
}

// The global attributes come first, so an element without rows still gets those. A name found both
// there and among the element's own rows is reduced to one by catalogSorted().
QStringList HtmlCatalog::attributesOf(QStringView element) {
    QStringList names;
    for (const std::string_view a : HtmlTables::globalAttributes()) {
        names << catalogText(a);
    }
    const QByteArray key = catalogKey(element);
    const auto table = HtmlTables::elementAttributes();
    auto it = std::lower_bound(
        table.begin(), table.end(), catalogView(key),
        [](const HtmlTables::ElementAttribute& e, std::string_view n) { return e.element < n; });
    for (; !key.isEmpty() && it != table.end() && it->element == catalogView(key); ++it) {
        // A row with an empty attribute makes its element known to catalogHasElement() but has no
        // name to offer.
        if (!it->attribute.empty()) {
            names << catalogText(it->attribute);
        }
    }
    return catalogSorted(names);
}

QStringList HtmlCatalog::valuesOf(QStringView element, QStringView attribute) {
    const QByteArray a = catalogKey(attribute);
    if (a.isEmpty()) {
        return {};
    }
    QStringList values;
    const auto table = HtmlTables::attributeValues();
    // Leaves the value out of the comparison, so equal_range() yields the whole run of rows for
    // one element and attribute. This fits the table because these two are its leading sort keys.
    const auto less = [](const HtmlTables::AttributeValue& x, const HtmlTables::AttributeValue& y) {
        return std::tie(x.element, x.attribute) < std::tie(y.element, y.attribute);
    };
    for (const QByteArray& e : {catalogKey(element), QByteArray()}) {
        const HtmlTables::AttributeValue wanted{catalogView(e), catalogView(a), {}};
        const auto [from, to] = std::equal_range(table.begin(), table.end(), wanted, less);
        for (auto it = from; it != to; ++it) {
            values << catalogText(it->value);
        }
        // The element's own values replace the shared ones instead of being joined with them.
        if (!values.isEmpty()) {
            break;
        }
    }
    return catalogSorted(values);
}

// Given in table order without sorting, as isCssProperty() already needs that table sorted.
QStringList HtmlCatalog::cssProperties() {
    QStringList names;
    for (const std::string_view p : HtmlTables::cssProperties()) {
        names << catalogText(p);
    }
    return names;
}
