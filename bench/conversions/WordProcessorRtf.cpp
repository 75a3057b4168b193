/*
 * Builds a repeatable RTF report by joining fixed fragments of markup until a wanted size is
 * reached. The head goes in once and opens the outermost group, headings, body paragraphs and
 * tables follow, and a tail closes that group. One number generator is handed by reference through
 * all the helpers that pick words, formats and lengths, so its draws form a single sequence.
 * Adding, removing or reordering a draw therefore changes everything written after it.
 */
#include "WordProcessorRtf.h"

#include <array>
#include <cstdint>

namespace {

const char* const kHead =
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch0"
    "\\stshfhich0\\stshfbi0\\deflang1033\\deflangfe1033\\themelang1033\\themelangfe0"
    "\\themelangcs0\r\n"
    "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times "
    "New Roman;}{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"
    "\r\n{\\f2\\fbidi \\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier "
    "New;}{\\f3\\fbidi \\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}\r\n"
    "{\\f4\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020f0502020204030204}Calibri;}"
    "{\\f5\\fbidi \\froman\\fcharset238\\fprq2 Times New Roman CE;}{\\f6\\fbidi "
    "\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255"
    "\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue128;"
    "\\red0\\green128\\blue0;\\red128\\green0\\blue128;\\red128\\green0\\blue0;\\red128\\green128"
    "\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}\r\n"
    "{\\*\\defchp \\f4\\fs22\\lang1033\\langfe1033\\langfenp1033 }{\\*\\defpap \\ql \\li0\\ri0"
    "\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0"
    "\\lin0\\itap0 }\r\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\aspalpha"
    "\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs22\\alang1025 "
    "\\ltrch\\fcs0 \\f4\\fs22\\lang1033\\langfe1033\\cgrid\\langnp1033\\langfenp1033 \\snext0 "
    "\\sqformat \\spriority0 Normal;}\r\n{\\s1\\ql \\li0\\ri0\\sb240\\sa60\\keepn\\widctlpar"
    "\\wrapdefault\\aspalpha\\aspnum\\faauto\\outlinelevel0\\adjustright\\rin0\\lin0\\itap0 "
    "\\rtlch\\fcs1 \\ab\\af1\\afs32\\alang1025 \\ltrch\\fcs0 \\b\\f1\\fs32\\lang1033\\langfe1033"
    "\\kerning32\\cgrid\\langnp1033\\langfenp1033 \\sbasedon0 \\snext0 \\slink15 \\sqformat "
    "\\spriority9 heading 1;}\r\n{\\*\\cs10 \\additive \\ssemihidden \\sunhideused \\spriority1 "
    "Default Paragraph Font;}{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3"
    "\\trpaddft3\\trpaddfb3\\trpaddfr3\\tblind0\\tblindtype3\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb"
    "\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \\ql \\li0\\ri0\\sa160\\sl259\\slmult1"
    "\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch"
    "\\fcs1 \\af0\\afs22\\alang1025 \\ltrch\\fcs0 \\f4\\fs22\\lang1033\\langfe1033\\cgrid"
    "\\langnp1033\\langfenp1033 \\snext11 \\ssemihidden \\sunhideused Normal Table;}}\r\n"
    "{\\*\\rsidtbl \\rsid1144002\\rsid2241234\\rsid5967031}{\\mmathPr\\mmathFont34\\mbrkBin0"
    "\\mbrkBinSub0\\msmallFrac0\\mdispDef1\\mlMargin0\\mrMargin0\\mdefJc1\\mwrapIndent1440"
    "\\mintLim0\\mnaryLim1}\r\n"
    "{\\info{\\title Quarterly report}{\\author A. Writer}{\\operator A. Writer}{\\creatim\\yr2024"
    "\\mo3\\dy14\\hr9\\min12}{\\revtim\\yr2024\\mo3\\dy14\\hr10\\min2}{\\version2}{\\edmins5}"
    "{\\nofpages3}{\\nofwords1234}{\\nofchars7000}{\\nofcharsws8000}{\\vern57}}\r\n"
    "{\\*\\xmlnstbl {\\xmlns1 http://schemas.example.com/office/word/2003/wordml}}\r\n"
    "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\gutter0\\ltrsect \r\n"
    "\\widowctrl\\ftnbj\\aenddoc\\trackmoves0\\trackformatting1\\donotembedsysfont1\\relyonvml0"
    "\\donotembedlingdata0\\grfdocevents0\\validatexml1\\showplaceholdtext0\\ignoremixedcontent0"
    "\\saveinvalidxml0\\showxmlerrors1\\noxlattoyen\r\n"
    "\\sectd \\ltrsect\\linex0\\endnhere\\sectlinegrid360\\sectdefaultcl\\sftnbj {\\*\\pnseclvl1"
    "\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}\r\n";

// \pard\plain drops the formatting left by the paragraph before. What follows stands outside any
// run's group, so each run inherits it: font 4 at \fs22, which is 11 points because \fs counts
// half points.
const char* const kBodyPara =
    "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault"
    "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0\\pararsid1144002 \\rtlch\\fcs1 "
    "\\af0\\afs22\\alang1025 \\ltrch\\fcs0 \\f4\\fs22\\lang1033\\langfe1033\\cgrid\\langnp1033"
    "\\langfenp1033 ";

// Names style \s1 and also spells out its formatting, so a reader that ignores the style sheet
// still sees bold 16 point text in font 1.
const char* const kHeadingPara =
    "\\pard\\plain \\ltrpar\\s1\\ql \\li0\\ri0\\sb240\\sa60\\keepn\\widctlpar\\wrapdefault"
    "\\aspalpha\\aspnum\\faauto\\outlinelevel0\\adjustright\\rin0\\lin0\\itap0\\pararsid2241234 "
    "\\rtlch\\fcs1 \\ab\\af1\\afs32\\alang1025 \\ltrch\\fcs0 \\b\\f1\\fs32\\lang1033\\langfe1033"
    "\\kerning32\\cgrid\\langnp1033\\langfenp1033 ";

// The three \cellx values are right edges and must match the three cells table() writes. The
// widths agree with them: from -108 to 3008 is 3116, then 3117 twice. It ends in a number with no
// space, so what is appended next must not begin with a digit.
const char* const kRowDefinition =
    "\\trowd \\irow0\\irowband0\\ltrrow\\ts11\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10 "
    "\\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh"
    "\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 \\trftsWidth1\\trftsWidthB3\\trftsWidthA3"
    "\\trautofit1\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3"
    "\\tblrsid5967031\\tbllkhdrrows\\tbllklastrow\\tbllkhdrcols\\tbllklastcol\\tblind0"
    "\\tblindtype3 \\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs"
    "\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\cltxlrdrtb\\clftsWidth3\\clwWidth3116\\clshdrawnil "
    "\\cellx3008\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs"
    "\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\cltxlrdrtb\\clftsWidth3\\clwWidth3117\\clshdrawnil "
    "\\cellx6125\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs"
    "\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\cltxlrdrtb\\clftsWidth3\\clwWidth3117\\clshdrawnil "
    "\\cellx9242";

// \intbl puts the paragraph in the table; without it the text would not belong to a cell.
const char* const kCellPara =
    "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar\\intbl\\wrapdefault\\aspalpha\\aspnum"
    "\\faauto\\adjustright\\rin0\\lin0\\pararsid5967031\\yts11 \\rtlch\\fcs1 \\af0\\afs22"
    "\\alang1025 \\ltrch\\fcs0 \\f4\\fs22\\lang1033\\langfe1033\\cgrid\\langnp1033"
    "\\langfenp1033 ";

const std::array<const char*, 24> kWords = {"the",
                                            "quarterly",
                                            "results",
                                            "show",
                                            "a",
                                            "steady",
                                            "rise",
                                            "in",
                                            "orders",
                                            "from",
                                            "our",
                                            "regional",
                                            "partners",
                                            "while",
                                            "costs",
                                            "fell",
                                            "caf\\'e9",
                                            "r\\'e9sum\\'e9",
                                            "na\\'efve",
                                            "\\u8220\\'93growth\\u8221\\'94",
                                            "\\u8217\\'92s",
                                            "planning",
                                            "budget",
                                            "\\endash"};

// A fixed sequence of choices, so that every run writes the same file.
class Choices {
public:
    // Gives a number from 0 to count - 1; count must be above zero, as it is the divisor.
    int next(int count) {
        // Unsigned arithmetic wraps at 64 bits, so the sequence is the same on every platform.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Uses the upper 31 bits, since the low bits of such a generator repeat after short
        // periods.
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(count));
    }

private:
    // The fixed start makes each new object replay the same sequence.
    std::uint64_t m_state = 42;
};

void words(QByteArray& rtf, Choices& choose, int count) {
    for (int i = 0; i < count; ++i) {
        rtf += kWords.at(static_cast<std::size_t>(choose.next(static_cast<int>(kWords.size()))));
        // Parts plain words, but after \endash it is the delimiter that keeps the next word from
        // being read as part of the control word, and is not shown.
        rtf += ' ';
    }
}

// One run as the word processor writes it: its own group with the formatting repeated.
void run(QByteArray& rtf, Choices& choose) {
    // Three of the twelve entries are empty, so about a quarter of the runs keep the paragraph's
    // own look.
    static const char* const kFormats[] = {"",          "\\b",           "\\i",        "\\cf6",
                                           "\\b\\i",    "\\cf2\\ul",     "\\f0\\fs24", "\\f2\\fs20",
                                           "\\fs28\\b", "\\cf11\\i\\f1", "",           ""};
    const char* format = kFormats[choose.next(static_cast<int>(std::size(kFormats)))];
    rtf += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 ";
    rtf += format;
    // The leading backslash also ends the format's last control word, so the formats need no
    // trailing space.
    rtf += "\\insrsid1144002 ";
    // 2 to 10 words.
    words(rtf, choose, 2 + choose.next(9));
    // Closing the group restores the paragraph's formatting, so bold or colour does not leak into
    // the next run.
    rtf += "}";
}

// Four rows of three cells, each with one to three words. A cell's text ends with \cell rather
// than \par.
void table(QByteArray& rtf, Choices& choose) {
    for (int row = 0; row < 4; ++row) {
        rtf += kRowDefinition;
        rtf += "\r\n";
        for (int cell = 0; cell < 3; ++cell) {
            rtf += kCellPara;
            rtf += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid5967031 ";
            words(rtf, choose, 1 + choose.next(3));
            rtf += "}{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid5967031 \\cell }";
        }
        rtf += "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\intbl"
               "\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 \\rtlch\\fcs1 "
               "\\af0\\afs22\\alang1025 \\ltrch\\fcs0 \\f4\\fs22\\lang1033\\langfe1033\\cgrid"
               "\\langnp1033\\langfenp1033 {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid5967031 ";
        // The row definition is given again before \row, as well as ahead of the cells.
        rtf += kRowDefinition;
        rtf += "\\row }\r\n";
    }
}

} // namespace

// The size is checked only between blocks, so the result runs past it by part of the last block
// and the tail. A size no larger than the head gives just head and tail.
QByteArray wordProcessorRtf(qsizetype bytes) {
    QByteArray rtf = kHead;
    // Only spares reallocations; the array still grows if the last block needs more.
    rtf.reserve(bytes + 4096);
    Choices choose;
    for (int paragraph = 0; rtf.size() < bytes; ++paragraph) {
        // Paragraphs 0, 40, 80 and so on get a heading and then their body text too. This test
        // comes first, so paragraph 200, a multiple of both 40 and 25, gets a heading and no
        // table.
        if (paragraph % 40 == 0) {
            rtf += kHeadingPara;
            rtf += "{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid2241234 Section ";
            // Paragraph 80 gives Section 3.
            rtf += QByteArray::number(paragraph / 40 + 1);
            rtf += "}{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid2241234 \\par }\r\n";
        } else if (paragraph % 25 == 0) {
            table(rtf, choose);
            // A table takes the place of the body text, but still counts as a paragraph.
            continue;
        }
        rtf += kBodyPara;
        // 3 to 10 runs, drawn once before the first of them is written.
        for (int runs = 3 + choose.next(8); runs > 0; --runs) {
            run(rtf, choose);
        }
        rtf += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1144002 \\par }\r\n";
    }
    // \* lets a reader skip this group if it does not know it. The last brace closes the group
    // opened at the start of kHead.
    rtf += "{\\*\\themedata 504b030414000600080000002100e9de0fbfff0000001c020000130000005b}\r\n}";
    return rtf;
}
