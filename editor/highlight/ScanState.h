#pragma once

#include "highlight/CssScanner.h"
#include "highlight/ScriptScanner.h"

#include <cstdint>

// Where the scan of a page stands between two lines: in text, in a comment or other markup
// declaration, inside a tag (and where in it), or in the script or style sheet of an element.
// It packs into 32 bits, so a page's lines keep it at four bytes each; 0 is a page's start.
struct ScanState {
    enum class Markup : std::uint8_t {
        Text,
        Comment,
        Bogus, // "<!...>" or "</...>" read as a comment
        Doctype,
        Instruction,
        CData,
        Tag,
        Script,
        Style,
    };
    enum class InTag : std::uint8_t {
        Attributes, // before an attribute's name
        AfterName,  // after a name, where "=" may follow
        BeforeValue,
        DoubleQuoted,
        SingleQuoted,
    };
    enum class Element : std::uint8_t { Other, Script, Style };

    Markup markup = Markup::Text;
    InTag inTag = InTag::Attributes;
    // The element whose tag this is, and whether it is an end tag: a script or style start
    // tag's ">" begins its script or style sheet.
    Element element = Element::Other;
    bool endTag = false;
    // The attribute being read is "style": its value is a list of declarations.
    bool styleAttribute = false;
    CssScanner::State css;
    ScriptScanner::State script;

    bool operator==(const ScanState&) const = default;

    // What a scan leaves: the parts that do not apply where the scan stands are reset, so that
    // two states that scan alike are equal and pack alike.
    void normalize();
    std::uint32_t pack() const;
    // Any value gives a valid state; a value from pack() gives back the state packed.
    static ScanState unpack(std::uint32_t bits);

private:
    bool inStyleAttribute() const;
};
