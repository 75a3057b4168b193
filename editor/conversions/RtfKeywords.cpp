/*
 * Looks up an RTF control word, given without its backslash, in a constant table and gives the
 * keyword the reader acts on. Several words may share one keyword, so the caller handles the many
 * underline styles or the header and footer variants as one case. The table's order carries the
 * binary search and is checked while compiling, so a misplaced entry stops the build. Words
 * compare byte by byte, and so in exact letter case.
 */
#include "RtfKeywords.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

struct Entry {
    std::string_view word;
    RtfKeyword keyword;
};

using K = RtfKeyword;

// Sorted by word, for a binary search.
constexpr Entry kWords[] = {
    {"annotation", K::SkippedDestination},
    {"ansi", K::Ansi},
    {"ansicpg", K::AnsiCodePage},
    {"b", K::Bold},
    {"blue", K::Blue},
    {"bullet", K::Bullet},
    {"cell", K::Cell},
    {"cf", K::ForeColor},
    {"colortbl", K::ColorTable},
    {"cpg", K::CodePage},
    {"deff", K::DefaultFont},
    {"emdash", K::EmDash},
    {"endash", K::EnDash},
    {"f", K::Font},
    {"fcharset", K::Charset},
    {"fi", K::FirstIndent},
    {"fldinst", K::SkippedDestination},
    {"fonttbl", K::FontTable},
    {"footer", K::SkippedDestination},
    {"footerf", K::SkippedDestination},
    {"footerl", K::SkippedDestination},
    {"footerr", K::SkippedDestination},
    {"footnote", K::SkippedDestination},
    {"fs", K::FontSize},
    {"green", K::Green},
    {"header", K::SkippedDestination},
    {"headerf", K::SkippedDestination},
    {"headerl", K::SkippedDestination},
    {"headerr", K::SkippedDestination},
    {"i", K::Italic},
    {"info", K::SkippedDestination},
    {"ldblquote", K::LeftDoubleQuote},
    {"li", K::LeftIndent},
    {"lin", K::LeftIndent},
    {"line", K::Line},
    {"lquote", K::LeftQuote},
    {"mac", K::Mac},
    {"nestcell", K::Cell},
    {"nestrow", K::Row},
    {"nonesttables", K::SkippedDestination},
    {"objdata", K::SkippedDestination},
    {"par", K::Par},
    {"pard", K::Pard},
    {"pc", K::Pc},
    {"pca", K::Pca},
    {"pict", K::SkippedDestination},
    {"plain", K::Plain},
    {"pn", K::SkippedDestination},
    {"qc", K::AlignCenter},
    {"qj", K::AlignJustify},
    {"ql", K::AlignLeft},
    {"qr", K::AlignRight},
    {"rdblquote", K::RightDoubleQuote},
    {"red", K::Red},
    {"row", K::Row},
    {"rquote", K::RightQuote},
    {"sect", K::Par},
    {"strike", K::Strike},
    {"striked", K::Strike},
    {"stylesheet", K::SkippedDestination},
    {"tab", K::Tab},
    {"u", K::Unicode},
    {"uc", K::UnicodeSkip},
    {"ul", K::Underline},
    {"uld", K::Underline},
    {"uldash", K::Underline},
    {"uldashd", K::Underline},
    {"uldashdd", K::Underline},
    {"uldb", K::Underline},
    {"ulhwave", K::Underline},
    {"ulldash", K::Underline},
    {"ulnone", K::UnderlineNone},
    {"ulth", K::Underline},
    {"ulthd", K::Underline},
    {"ulthdash", K::Underline},
    {"ulthdashd", K::Underline},
    {"ulthdashdd", K::Underline},
    {"ulthldash", K::Underline},
    {"ululdbwave", K::Underline},
    {"ulw", K::Underline},
    {"ulwave", K::Underline},
};

// Strictly ascending order is required: two equal words are not "less", so a duplicate entry fails
// the check as well. A word comes before the longer words it begins, as "ul" before "uld".
constexpr bool sorted() {
    for (std::size_t i = 1; i < std::size(kWords); ++i) {
        if (!(kWords[i - 1].word < kWords[i].word)) {
            return false;
        }
    }
    return true;
}
static_assert(sorted(), "the control words must stay sorted for the binary search");

} // namespace

// The search gives the first entry not less than the word, which need not be the word itself,
// hence the comparison at the end. For example "bold" sorts after "blue" and lands on "bullet",
// which differs, so the result is Unknown. A word past the last entry gives the end of the table,
// which must be ruled out before the entry is read. An empty word lands on the first entry and is
// Unknown too.
RtfKeyword rtfKeyword(std::string_view word) {
    const auto found =
        std::lower_bound(std::begin(kWords), std::end(kWords), word,
                         [](const Entry& entry, std::string_view w) { return entry.word < w; });
    return found != std::end(kWords) && found->word == word ? found->keyword : RtfKeyword::Unknown;
}
