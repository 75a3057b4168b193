#pragma once

#include <span>
#include <string_view>

// The table of current HTML that the checks and the editing aids share, generated into
// HtmlTables.cpp by scripts/gen-html-data.mjs: every name is lower case and each list is sorted,
// so that a lookup is a binary search.
namespace HtmlTables {

// An attribute an element takes besides the global ones; an element that takes none but the
// global ones has one entry with an empty attribute.
struct ElementAttribute {
    std::string_view element;
    std::string_view attribute;
};

// A value an attribute takes, where the values are a list; an empty element stands for every
// element (the values of a global attribute).
struct AttributeValue {
    std::string_view element;
    std::string_view attribute;
    std::string_view value;
};

// Sorted by element, then attribute (then value).
std::span<const ElementAttribute> elementAttributes();
std::span<const AttributeValue> attributeValues();
std::span<const std::string_view> globalAttributes();
std::span<const std::string_view> cssProperties();

} // namespace HtmlTables
