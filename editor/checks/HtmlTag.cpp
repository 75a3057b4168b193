/*
 * Maps element names to HtmlTag values and back, and answers whether a tag belongs to one of two
 * groups. A single array of names, kept in the order of the enum, drives the mapping: a name's
 * index is its tag's value. Lookup by name goes through a hash table built from that array on the
 * first call and only read afterwards. A name that isn't in the array becomes HtmlTag::Unknown, a
 * value the other functions accept too, so callers need no check before passing a result on.
 */
#include "HtmlTag.h"

#include <array>
#include <cstring>

namespace {

// The position of a name is the value of its tag: "html" at 0 and "head" at 1 have to be the first
// two values of HtmlTag, and so on down the list. A new name needs its enumerator at the same
// position. Names are in lower case because find() compares bytes.
constexpr const char* kTagNames[] = {"html",       "head",
                                     "title",      "base",
                                     "link",       "meta",
                                     "style",      "script",
                                     "noscript",   "template",
                                     "body",       "article",
                                     "section",    "nav",
                                     "aside",      "h1",
                                     "h2",         "h3",
                                     "h4",         "h5",
                                     "h6",         "hgroup",
                                     "header",     "footer",
                                     "address",    "p",
                                     "hr",         "pre",
                                     "blockquote", "ol",
                                     "ul",         "li",
                                     "dl",         "dt",
                                     "dd",         "figure",
                                     "figcaption", "main",
                                     "div",        "a",
                                     "em",         "strong",
                                     "small",      "s",
                                     "cite",       "q",
                                     "dfn",        "abbr",
                                     "data",       "time",
                                     "code",       "var",
                                     "samp",       "kbd",
                                     "sub",        "sup",
                                     "i",          "b",
                                     "u",          "mark",
                                     "ruby",       "rt",
                                     "rp",         "bdi",
                                     "bdo",        "span",
                                     "br",         "wbr",
                                     "ins",        "del",
                                     "image",      "img",
                                     "iframe",     "embed",
                                     "object",     "param",
                                     "video",      "audio",
                                     "source",     "track",
                                     "canvas",     "map",
                                     "area",       "math",
                                     "mi",         "mo",
                                     "mn",         "ms",
                                     "mtext",      "mglyph",
                                     "malignmark", "annotation-xml",
                                     "svg",        "foreignobject",
                                     "desc",       "table",
                                     "caption",    "colgroup",
                                     "col",        "tbody",
                                     "thead",      "tfoot",
                                     "tr",         "td",
                                     "th",         "form",
                                     "fieldset",   "legend",
                                     "label",      "input",
                                     "button",     "select",
                                     "datalist",   "optgroup",
                                     "option",     "textarea",
                                     "keygen",     "output",
                                     "progress",   "meter",
                                     "details",    "summary",
                                     "menu",       "menuitem",
                                     "applet",     "acronym",
                                     "bgsound",    "dir",
                                     "frame",      "frameset",
                                     "noframes",   "isindex",
                                     "listing",    "xmp",
                                     "nextid",     "noembed",
                                     "plaintext",  "rb",
                                     "strike",     "basefont",
                                     "big",        "blink",
                                     "center",     "font",
                                     "marquee",    "multicol",
                                     "nobr",       "spacer",
                                     "tt",         "rtc"};
// Unknown comes right after the last real tag, so its value is also the number of names, here 150.
constexpr int kTagCount = static_cast<int>(HtmlTag::Unknown);
// Stops the build when a name or an enumerator is added on one side only. It compares counts, not
// order: two names in swapped places would still compile and give each other's tag.
static_assert(sizeof(kTagNames) / sizeof(kTagNames[0]) == kTagCount);

// FNV-1a in 32 bits: xor a byte in, then multiply, wrapping as unsigned arithmetic does. "a"
// hashes to 0xE40C292C, which modulo 512 starts its probe at slot 300. The table is filled and
// searched with this same function.
std::uint32_t tagHash(QByteArrayView name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and
        // the hash would differ between platforms.
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

// An open-addressed table of the names, filled once: a tag is found in a probe or two.
constexpr std::size_t kSlots = 512;
// A cell holds a tag's value, and Unknown marks an empty cell. The values 0 to 150 fit in a
// uint8_t; more than 255 names would need wider cells. The sizes are kept so that a lookup doesn't
// measure the names again.
struct TagTable {
    std::array<std::uint8_t, kSlots> cells{};
    std::array<qsizetype, kTagCount> sizes{};
    TagTable() {
        cells.fill(static_cast<std::uint8_t>(HtmlTag::Unknown));
        for (int t = 0; t < kTagCount; ++t) {
            sizes[static_cast<std::size_t>(t)] = static_cast<qsizetype>(std::strlen(kTagNames[t]));
            std::size_t at = tagHash(QByteArrayView(kTagNames[t])) % kSlots;
            // A name whose cell is taken goes to the next free one, from slot 511 round to 0. The
            // loop ends because 150 names leave 362 of the 512 cells empty.
            while (cells[at] != static_cast<std::uint8_t>(HtmlTag::Unknown)) {
                at = (at + 1) % kSlots;
            }
            cells[at] = static_cast<std::uint8_t>(t);
        }
    }
};

bool oneOf(HtmlTag tag, std::initializer_list<HtmlTag> tags) {
    for (const HtmlTag t : tags) {
        if (t == tag) {
            return true;
        }
    }
    return false;
}

} // namespace

// The name must already be in lower case: "DIV" gives Unknown. The table is a function-local
// static, so it is built once, on the first call, even when several threads make it.
HtmlTag HtmlTags::find(QByteArrayView lowerName) {
    static const TagTable table;
    // The longest name, "annotation-xml", has 14 characters, so a longer one is turned away before
    // it is hashed. Adding a longer name to the array means raising this limit, or it would never
    // be found.
    if (lowerName.size() > 14) {
        return HtmlTag::Unknown;
    }
    std::size_t at = tagHash(lowerName) % kSlots;
    // Follows the same path as the filling loop. An empty cell proves the name absent, since it
    // would have been placed there at the latest.
    while (table.cells[at] != static_cast<std::uint8_t>(HtmlTag::Unknown)) {
        const int t = table.cells[at];
        // The sizes are compared first, so memcmp never reads past the end of either name.
        if (table.sizes[t] == lowerName.size() &&
            std::memcmp(kTagNames[t], lowerName.data(),
                        static_cast<std::size_t>(lowerName.size())) == 0) {
            return static_cast<HtmlTag>(t);
        }
        at = (at + 1) % kSlots;
    }
    return HtmlTag::Unknown;
}

// The view points at a string literal, so it stays valid for the whole run. Unknown has no entry
// in the array and gets an empty view instead of an index past its end.
QByteArrayView HtmlTags::name(HtmlTag tag) {
    return tag == HtmlTag::Unknown ? QByteArrayView()
                                   : QByteArrayView(kTagNames[static_cast<int>(tag)]);
}

bool HtmlTags::special(HtmlTag tag) {
    using T = HtmlTag;
    // Built on the first call, so that later ones are a single array read rather than a scan of
    // the long list.
    static const auto table = [] {
        // The extra element is for Unknown, whose value equals kTagCount: it can be looked up like
        // any tag and answers false.
        std::array<bool, kTagCount + 1> t{};
        for (const HtmlTag s :
             {T::Address,  T::Applet,     T::Area,       T::Article,  T::Aside,    T::Base,
              T::Basefont, T::Bgsound,    T::Blockquote, T::Body,     T::Br,       T::Button,
              T::Caption,  T::Center,     T::Col,        T::Colgroup, T::Menuitem, T::Dd,
              T::Details,  T::Dir,        T::Div,        T::Dl,       T::Dt,       T::Embed,
              T::Fieldset, T::Figcaption, T::Figure,     T::Footer,   T::Form,     T::Frame,
              T::Frameset, T::H1,         T::H2,         T::H3,       T::H4,       T::H5,
              T::H6,       T::Head,       T::Header,     T::Hgroup,   T::Hr,       T::Html,
              T::Iframe,   T::Img,        T::Input,      T::Isindex,  T::Li,       T::Link,
              T::Listing,  T::Main,       T::Marquee,    T::Menu,     T::Meta,     T::Nav,
              T::Noembed,  T::Noframes,   T::Noscript,   T::Object,   T::Ol,       T::P,
              T::Param,    T::Plaintext,  T::Pre,        T::Script,   T::Section,  T::Select,
              T::Source,   T::Style,      T::Summary,    T::Table,    T::Tbody,    T::Td,
              T::Template, T::Textarea,   T::Tfoot,      T::Th,       T::Thead,    T::Title,
              T::Tr,       T::Track,      T::Ul,         T::Wbr,      T::Xmp}) {
            t[static_cast<std::size_t>(s)] = true;
        }
        return t;
    }();
    return table[static_cast<std::size_t>(tag)];
}

// The list is short enough to scan on each call. Unknown isn't in it and answers false.
bool HtmlTags::formatting(HtmlTag tag) {
    using T = HtmlTag;
    return oneOf(tag, {T::A, T::B, T::Big, T::Code, T::Em, T::Font, T::I, T::Nobr, T::S, T::Small,
                       T::Strike, T::Strong, T::Tt, T::U});
}
