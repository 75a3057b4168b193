/*
 * Packs the state at a line's end into one 32-bit number and rebuilds it, so that it can be stored
 * and compared cheaply. The low 11 bits describe the markup and the tag; the 15 above them hold
 * either the style sheet's state or the script's, and the markup bits tell which. Packing and
 * unpacking must therefore choose between the two by the same tests. Normalizing clears the
 * members the markup leaves without meaning, so that equal situations give equal numbers.
 */
#include "ScanState.h"

#include <algorithm>

namespace {

// A field of `width` bits at `shift`.
struct Field {
    int shift;
    int width;
    std::uint32_t get(std::uint32_t bits) const { return bits >> shift & ((1u << width) - 1); }
    // Masks before shifting, so a value too large for its field loses its high bits rather than
    // spilling into the neighbouring field.
    std::uint32_t put(std::uint32_t value) const { return (value & ((1u << width) - 1)) << shift; }
};

constexpr Field kMarkup{0, 4};
constexpr Field kInTag{4, 3};
constexpr Field kElement{7, 2};
constexpr Field kEndTag{9, 1};
constexpr Field kStyleAttribute{10, 1};
// The style sheet's state or the script's; never both at once.
constexpr Field kCssInside{11, 2};
// Three bits hold 0 .. 7, just the range up to CssScanner::State::kMaxDepth, and the next field
// has one bit for each of those depths. A greater maximum needs both widened.
constexpr Field kCssDepth{13, 3};
constexpr Field kCssRuleBlocks{16, 7};
constexpr Field kCssExpectProperty{23, 1};
constexpr Field kCssInValue{24, 1};
constexpr Field kCssGroupPrelude{25, 1};
constexpr Field kScriptInside{11, 3};
constexpr Field kScriptRegexAllowed{14, 1};
constexpr Field kScriptDepth{15, 2};
constexpr Field kScriptBraces{17, 3}; // three of them, one after another

// Brings a number beyond the last enumerator down to it, as a field can hold more values than its
// enum has. `last` must be the enumerator with the highest value.
template <typename E> E limited(std::uint32_t value, E last) {
    return static_cast<E>(std::min(value, static_cast<std::uint32_t>(last)));
}

} // namespace

// True only between the quotes. From the name to the opening quote styleAttribute is remembered,
// but css holds nothing yet that must be kept.
bool ScanState::inStyleAttribute() const {
    return markup == Markup::Tag && styleAttribute &&
           (inTag == InTag::DoubleQuoted || inTag == InTag::SingleQuoted);
}

void ScanState::normalize() {
    if (markup != Markup::Tag) {
        inTag = InTag::Attributes;
        element = Element::Other;
        endTag = false;
    }
    if (markup != Markup::Tag || inTag == InTag::Attributes) {
        styleAttribute = false;
    }
    if (markup == Markup::Style || inStyleAttribute()) {
        // Keeps the bits of open blocks only: depth 2 gives the mask 3, and depth 0 clears them
        // all.
        css.ruleBlocks &= static_cast<std::uint8_t>((1u << css.depth) - 1);
    } else {
        css = {};
    }
    if (markup == Markup::Script) {
        using Inside = ScriptScanner::State::Inside;
        // Entries from index depth on belong to no open level, and old counts there would make
        // equal states differ.
        for (int k = script.depth; k < ScriptScanner::State::kMaxDepth; ++k) {
            script.braces[static_cast<std::size_t>(k)] = 0;
        }
        if (script.inside == Inside::Template && script.depth > 0) {
            script.braces[static_cast<std::size_t>(script.depth - 1)] = 0;
        }
    } else {
        script = {};
    }
}

// Expects a normalized state: leftovers in the tag's members would be packed as they are.
std::uint32_t ScanState::pack() const {
    std::uint32_t bits = kMarkup.put(static_cast<std::uint32_t>(markup)) |
                         kInTag.put(static_cast<std::uint32_t>(inTag)) |
                         kElement.put(static_cast<std::uint32_t>(element)) | kEndTag.put(endTag) |
                         kStyleAttribute.put(styleAttribute);
    if (markup == Markup::Script) {
        bits |= kScriptInside.put(static_cast<std::uint32_t>(script.inside)) |
                kScriptRegexAllowed.put(script.regexAllowed) |
                kScriptDepth.put(static_cast<std::uint32_t>(script.depth));
        for (std::size_t k = 0; k < script.braces.size(); ++k) {
            // The three counts start at bits 17, 20 and 23, so the last ends at bit 25.
            const Field f{kScriptBraces.shift + 3 * static_cast<int>(k), kScriptBraces.width};
            bits |= f.put(script.braces[k]);
        }
    } else if (markup == Markup::Style || inStyleAttribute()) {
        bits |= kCssInside.put(static_cast<std::uint32_t>(css.inside)) |
                kCssDepth.put(static_cast<std::uint32_t>(css.depth)) |
                kCssRuleBlocks.put(css.ruleBlocks) | kCssExpectProperty.put(css.expectProperty) |
                kCssInValue.put(css.inValue) | kCssGroupPrelude.put(css.groupPrelude);
    }
    return bits;
}

ScanState ScanState::unpack(std::uint32_t bits) {
    ScanState s;
    // The markup and tag fields come first because the choice below, inStyleAttribute() included,
    // depends on them.
    s.markup = limited(kMarkup.get(bits), Markup::Style);
    s.inTag = limited(kInTag.get(bits), InTag::SingleQuoted);
    s.element = limited(kElement.get(bits), Element::Style);
    s.endTag = kEndTag.get(bits) != 0;
    s.styleAttribute = kStyleAttribute.get(bits) != 0;
    if (s.markup == Markup::Script) {
        using Inside = ScriptScanner::State::Inside;
        s.script.inside = limited(kScriptInside.get(bits), Inside::PlainTemplate);
        s.script.regexAllowed = kScriptRegexAllowed.get(bits) != 0;
        // Limited because normalize() uses depth to index braces.
        s.script.depth = static_cast<int>(
            std::min<std::uint32_t>(kScriptDepth.get(bits), ScriptScanner::State::kMaxDepth));
        for (std::size_t k = 0; k < s.script.braces.size(); ++k) {
            const Field f{kScriptBraces.shift + 3 * static_cast<int>(k), kScriptBraces.width};
            s.script.braces[k] = static_cast<std::uint8_t>(f.get(bits));
        }
        if (s.script.depth == 0 && s.script.inside == Inside::Template) {
            s.script.inside = Inside::Code;
        }
    } else if (s.markup == Markup::Style || s.inStyleAttribute()) {
        using Inside = CssScanner::State::Inside;
        s.css.inside = limited(kCssInside.get(bits), Inside::SingleString);
        s.css.depth = static_cast<int>(kCssDepth.get(bits));
        s.css.ruleBlocks = static_cast<std::uint8_t>(kCssRuleBlocks.get(bits));
        s.css.expectProperty = kCssExpectProperty.get(bits) != 0;
        s.css.inValue = kCssInValue.get(bits) != 0;
        s.css.groupPrelude = kCssGroupPrelude.get(bits) != 0;
    }
    // Clears bits that do not fit the rest, such as rule blocks deeper than the depth read.
    s.normalize();
    return s;
}
