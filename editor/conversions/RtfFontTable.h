#pragma once

#include "CodePageDecoder.h"

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

// The fonts a rich-text file declares: by number, the name and the code page its text is
// written in. Names are read as they come and end at a semicolon or at the next font.
class RtfFontTable {
public:
    explicit RtfFontTable(CodePageDecoder& decoder) : m_decoder(decoder) {}

    // The document's own code page, for fonts that name none.
    void setAnsiCodePage(int codePage) { m_ansiCodePage = codePage; }
    int ansiCodePage() const { return m_ansiCodePage; }

    void begin(int number);
    void setCharset(int charset);
    void setCodePage(int codePage);
    void addName(std::string_view bytes);
    // Ends the font being read, if any.
    void finish();

    // Empty for a font never declared.
    QString name(int number) const;
    // The code page of a font's text: its own, or the document's.
    int codePage(int number) const;

private:
    struct Font {
        QString name;
        // 0: the document's code page.
        int codePage = 0;
        int charset = -1;
    };

    CodePageDecoder& m_decoder;
    int m_ansiCodePage = CodePageDecoder::kWestern;
    std::unordered_map<int, Font> m_fonts;
    bool m_reading = false;
    int m_number = 0;
    Font m_font;
    std::string m_name;
};
