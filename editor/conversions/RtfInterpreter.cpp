/*
 * Turns the tokens of a rich-text file into formatted text in one pass. read() takes tokens until
 * the input or the outermost group ends, drops fallback characters and skipped groups, and hands
 * the rest to the word, symbol and text handlers. The destination in the innermost group's state
 * decides whether their output goes to the text, the font table or the colour table. Fonts and
 * colours are looked up at the moment text is added, so their tables have to come before the text
 * that uses them.
 */
#include "RtfInterpreter.h"

#include <algorithm>

namespace {

// Font sizes and indents beyond what any page holds are taken as the largest that make sense.
constexpr int kMaxHalfPoints = 2 * 1638;
constexpr int kMaxIndent = 31680;

// A bare \b and \b1 both turn the format on; \b0 turns it off.
bool switchedOn(const RtfToken& token) {
    return !token.hasParam || token.param != 0;
}

int param(const RtfToken& token, int fallback) {
    return token.hasParam ? token.param : fallback;
}

} // namespace

RtfInterpreter::RtfInterpreter(std::string_view bytes) : m_tokens(bytes) {}

FormattedText RtfInterpreter::read() {
    for (;;) {
        const RtfToken token = m_tokens.next();
        // The flag describes the previous token only, because \* has its special meaning directly
        // after an opening brace and nowhere else.
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        switch (token.kind) {
        case RtfToken::Kind::End:
            return m_runs.finish();
        case RtfToken::Kind::GroupStart:
            // Fallback text never spans a group.
            m_fallback = 0;
            m_groups.push();
            m_groupStart = true;
            continue;
        case RtfToken::Kind::GroupEnd:
            m_fallback = 0;
            if (!groupEnd()) {
                return m_runs.finish();
            }
            continue;
        case RtfToken::Kind::Text:
            // Text is handled ahead of the fallback count below because one token can hold more
            // characters than are to be dropped.
            text(afterFallback(token.text));
            continue;
        default:
            break;
        }
        // Every other token is one fallback character.
        if (m_fallback > 0) {
            --m_fallback;
            continue;
        }
        // Braces were dealt with above, so the end of a skipped group is still noticed and the
        // outer destination comes back.
        if (state().destination == RtfDestination::Skip) {
            continue;
        }
        switch (token.kind) {
        case RtfToken::Kind::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            if (token.symbol == '*' && groupStart) {
                // The destination changes before the group's name is read, so the whole group is
                // passed over even if its name is a known word.
                state().destination = RtfDestination::Skip;
            } else {
                controlSymbol(token.symbol);
            }
            break;
        case RtfToken::Kind::HexByte:
            // The byte takes the same way as literal text, so it is decoded in the current font's
            // code page, or joins a font name inside the font table.
            text(std::string_view(&token.symbol, 1));
            break;
        default:
            // Binary data is a picture's or an object's, never text.
            break;
        }
    }
}

bool RtfInterpreter::groupEnd() {
    // Read before the pop, which discards the inner state.
    const RtfDestination inner = state().destination;
    // A closing brace without an open group and the one that closes the outermost group both end
    // the document; what follows is not read.
    if (!m_groups.pop() || m_groups.depth() == 0) {
        return false;
    }
    // A font's own group closes back into the table and changes nothing here. Leaving the table
    // finishes a last font whose name had no semicolon.
    if (inner == RtfDestination::FontTable && state().destination != RtfDestination::FontTable) {
        m_fonts.finish();
    }
    return true;
}

void RtfInterpreter::controlWord(const RtfToken& token) {
    const RtfKeyword keyword = rtfKeyword(token.text);
    RtfState& s = state();
    switch (keyword) {
    case RtfKeyword::FontTable:
        // Set in the current group's state, so the group's closing brace restores the outer
        // destination.
        s.destination = RtfDestination::FontTable;
        return;
    case RtfKeyword::ColorTable:
        s.destination = RtfDestination::ColorTable;
        return;
    case RtfKeyword::SkippedDestination:
        s.destination = RtfDestination::Skip;
        return;
    case RtfKeyword::UnicodeSkip:
        // A negative count would become a huge number in the unsigned cast of afterFallback().
        s.unicodeSkip = std::max(0, param(token, 1));
        return;
    case RtfKeyword::Unicode: {
        // Numbers above 32767 are written negative.
        const long long n = param(token, 0);
        if (s.destination == RtfDestination::Text) {
            // For example, -10179 becomes 55357, the first half of a surrogate pair.
            m_runs.addCodePoint(n < 0 ? n + 65536 : n, chars(), s.para);
        }
        m_fallback = s.unicodeSkip;
        return;
    }
    default:
        break;
    }
    // The same word can mean different things by destination: Font declares a font in the font
    // table but selects one in the text.
    switch (s.destination) {
    case RtfDestination::Text:
        documentWord(keyword, token);
        formatWord(keyword, token);
        break;
    case RtfDestination::FontTable:
        if (keyword == RtfKeyword::Font) {
            m_fonts.begin(param(token, 0));
        } else if (keyword == RtfKeyword::Charset) {
            m_fonts.setCharset(param(token, 0));
        } else if (keyword == RtfKeyword::CodePage) {
            m_fonts.setCodePage(param(token, 0));
        }
        break;
    case RtfDestination::ColorTable:
        if (keyword == RtfKeyword::Red) {
            m_colors.setRed(param(token, 0));
        } else if (keyword == RtfKeyword::Green) {
            m_colors.setGreen(param(token, 0));
        } else if (keyword == RtfKeyword::Blue) {
            m_colors.setBlue(param(token, 0));
        }
        break;
    case RtfDestination::Skip:
        break;
    }
}

void RtfInterpreter::documentWord(RtfKeyword keyword, const RtfToken& token) {
    switch (keyword) {
    // These words all set one value, so the last one read wins: \ansi followed by \ansicpg1251
    // leaves 1251.
    case RtfKeyword::Ansi:
        m_fonts.setAnsiCodePage(CodePageDecoder::kWestern);
        break;
    case RtfKeyword::Mac:
        m_fonts.setAnsiCodePage(10000);
        break;
    case RtfKeyword::Pc:
        m_fonts.setAnsiCodePage(437);
        break;
    case RtfKeyword::Pca:
        m_fonts.setAnsiCodePage(850);
        break;
    case RtfKeyword::AnsiCodePage:
        if (token.hasParam && token.param > 0) {
            m_fonts.setAnsiCodePage(token.param);
        }
        break;
    case RtfKeyword::DefaultFont:
        m_defaultFont = param(token, 0);
        break;
    // Table rows end as lines and cells as tabs, so a row with the cells a and b gives a, tab, b,
    // tab, line break.
    case RtfKeyword::Par:
    case RtfKeyword::Line:
    case RtfKeyword::Row:
        put(u"\n");
        break;
    case RtfKeyword::Tab:
    case RtfKeyword::Cell:
        put(u"\t");
        break;
    case RtfKeyword::EmDash:
        put(u"\u2014");
        break;
    case RtfKeyword::EnDash:
        put(u"\u2013");
        break;
    case RtfKeyword::Bullet:
        put(u"\u2022");
        break;
    case RtfKeyword::LeftQuote:
        put(u"\u2018");
        break;
    case RtfKeyword::RightQuote:
        put(u"\u2019");
        break;
    case RtfKeyword::LeftDoubleQuote:
        put(u"\u201C");
        break;
    case RtfKeyword::RightDoubleQuote:
        put(u"\u201D");
        break;
    default:
        break;
    }
}

void RtfInterpreter::formatWord(RtfKeyword keyword, const RtfToken& token) {
    RtfState& s = state();
    switch (keyword) {
    // Resets the character formatting only; alignment and indents last until Pard, which in turn
    // leaves the characters alone.
    case RtfKeyword::Plain:
        s.plain();
        break;
    case RtfKeyword::Bold:
        s.bold = switchedOn(token);
        break;
    case RtfKeyword::Italic:
        s.italic = switchedOn(token);
        break;
    case RtfKeyword::Underline:
        s.underline = switchedOn(token);
        break;
    case RtfKeyword::UnderlineNone:
        s.underline = false;
        break;
    case RtfKeyword::Strike:
        s.strike = switchedOn(token);
        break;
    case RtfKeyword::Font:
        s.font = param(token, 0);
        break;
    case RtfKeyword::FontSize:
        // A size word without a number means 24 half points, which is 12 points. A negative size
        // becomes 0, the control's own size.
        s.halfPoints = std::clamp(param(token, 24), 0, kMaxHalfPoints);
        break;
    case RtfKeyword::ForeColor:
        s.color = param(token, 0);
        break;
    case RtfKeyword::Pard:
        s.para = ParaFormat();
        break;
    case RtfKeyword::AlignLeft:
        s.para.alignment = Qt::AlignLeft;
        break;
    case RtfKeyword::AlignCenter:
        s.para.alignment = Qt::AlignHCenter;
        break;
    case RtfKeyword::AlignRight:
        s.para.alignment = Qt::AlignRight;
        break;
    case RtfKeyword::AlignJustify:
        s.para.alignment = Qt::AlignJustify;
        break;
    case RtfKeyword::LeftIndent:
        // Indents may be negative, so the limit applies in both directions.
        s.para.leftIndent = std::clamp(param(token, 0), -kMaxIndent, kMaxIndent);
        break;
    case RtfKeyword::FirstIndent:
        s.para.firstIndent = std::clamp(param(token, 0), -kMaxIndent, kMaxIndent);
        break;
    default:
        break;
    }
}

void RtfInterpreter::controlSymbol(char symbol) {
    switch (symbol) {
    case '{':
    case '}':
    case '\\':
        // Escaped braces and backslashes are literal characters and go through text(), so they can
        // also be part of a font name; the symbols below reach only the document's text.
        text(std::string_view(&symbol, 1));
        break;
    case '~':
        put(u"\u00A0");
        break;
    case '_':
        put(u"\u2011");
        break;
    case '\r':
    case '\n':
        // A backslash at the end of a line is a paragraph mark.
        put(u"\n");
        break;
    default:
        // Among them \- (a place the word processor may hyphenate), which is not text.
        break;
    }
}

void RtfInterpreter::text(std::string_view bytes) {
    // Nothing is left when the fallback count has used up the whole token.
    if (bytes.empty()) {
        return;
    }
    switch (state().destination) {
    case RtfDestination::Text:
        m_runs.addBytes(bytes, codePage(), chars(), state().para);
        break;
    case RtfDestination::FontTable:
        m_fonts.addName(bytes);
        break;
    case RtfDestination::ColorTable:
        // One token can hold several semicolons, and each ends an entry; a semicolon with no
        // components before it adds the automatic colour.
        for (std::size_t i = std::count(bytes.begin(), bytes.end(), ';'); i > 0; --i) {
            m_colors.endEntry();
        }
        break;
    case RtfDestination::Skip:
        break;
    }
}

void RtfInterpreter::put(QStringView text) {
    // Characters that come from control words are dropped inside the font and colour tables.
    if (state().destination == RtfDestination::Text) {
        m_runs.addText(text, chars(), state().para);
    }
}

std::string_view RtfInterpreter::afterFallback(std::string_view bytes) {
    // With 1 to skip, ?abc leaves abc. With 3 to skip and only ab at hand, nothing is left and the
    // remaining 1 carries over to the next token.
    const std::size_t skipped = std::min(static_cast<std::size_t>(m_fallback), bytes.size());
    m_fallback -= static_cast<int>(skipped);
    return bytes.substr(skipped);
}

CharFormat RtfInterpreter::chars() const {
    const RtfState& s = m_groups.top();
    CharFormat c;
    c.font = m_fonts.name(s.font >= 0 ? s.font : m_defaultFont);
    // Dividing by 2.0 keeps half sizes: 25 half points give 12.5.
    c.size = s.halfPoints / 2.0;
    c.bold = s.bold;
    c.italic = s.italic;
    c.underline = s.underline;
    c.strike = s.strike;
    c.color = m_colors.color(s.color);
    return c;
}

int RtfInterpreter::codePage() const {
    const RtfState& s = m_groups.top();
    // The font must be chosen exactly as in chars(), or bytes would be decoded in the code page of
    // a font other than the one the text is given.
    return m_fonts.codePage(s.font >= 0 ? s.font : m_defaultFont);
}
