#pragma once

#include "CodePageDecoder.h"
#include "RtfColorTable.h"
#include "RtfFontTable.h"
#include "RtfGroupStack.h"
#include "RtfKeywords.h"
#include "RtfRunBuilder.h"
#include "RtfTokenizer.h"
#include "textcontrol/FormattedRun.h"

#include <string_view>

// Reads one rich-text file, token by token, into formatted runs: it keeps the state of every
// open group, sends text to the group's destination and formats the document's own text.
// Reading ends at the end of the file's outermost group or of the bytes.
class RtfInterpreter {
public:
    explicit RtfInterpreter(std::string_view bytes);
    FormattedText read();

private:
    // False once the file's outermost group has ended.
    bool groupEnd();
    void controlWord(const RtfToken& token);
    void documentWord(RtfKeyword keyword, const RtfToken& token);
    void formatWord(RtfKeyword keyword, const RtfToken& token);
    void controlSymbol(char symbol);
    void text(std::string_view bytes);
    void put(QStringView text);
    // What remains of a text after the fallback characters of a \u it begins with.
    std::string_view afterFallback(std::string_view bytes);

    CharFormat chars() const;
    int codePage() const;
    RtfState& state() { return m_groups.top(); }

    RtfTokenizer m_tokens;
    CodePageDecoder m_decoder;
    RtfFontTable m_fonts{m_decoder};
    RtfColorTable m_colors;
    RtfGroupStack m_groups;
    RtfRunBuilder m_runs{m_decoder};
    int m_defaultFont = -1;
    // Fallback characters of the last \u still to pass over.
    int m_fallback = 0;
    // The token before this one opened a group (where \* may mark the group ignorable).
    bool m_groupStart = false;
};
