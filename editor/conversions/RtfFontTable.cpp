/*
 * Collects one font at a time and files it under its number when a semicolon, the next begin or
 * the end of the table calls finish. Lookups see only finished fonts.
 */
#include "RtfFontTable.h"

void RtfFontTable::begin(int number) {
    finish();
    m_reading = true;
    m_number = number;
}

void RtfFontTable::setCharset(int charset) {
    m_font.charset = charset;
}

void RtfFontTable::setCodePage(int codePage) {
    m_font.codePage = codePage;
}

void RtfFontTable::addName(std::string_view bytes) {
    // A name may come in pieces, so bytes without a semicolon wait for the next call. Those after
    // a semicolon are discarded by the next finish.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(';');
        m_name.append(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            return;
        }
        finish();
        bytes.remove_prefix(end + 1);
    }
}

void RtfFontTable::finish() {
    if (m_reading) {
        // An explicit code page wins over the charset. With neither, 0 is stored, and codePage()
        // answers with the document's.
        if (m_font.codePage <= 0 && m_font.charset >= 0) {
            m_font.codePage = CodePageDecoder::ofCharset(m_font.charset, 0);
        }
        // The name is written in the font's own code page.
        const int codePage = m_font.codePage > 0 ? m_font.codePage : m_ansiCodePage;
        m_font.name = m_decoder.decode(codePage, m_name).trimmed();
        m_fonts.insert_or_assign(m_number, m_font);
    }
    m_reading = false;
    m_font = Font();
    m_name.clear();
}

QString RtfFontTable::name(int number) const {
    const auto found = m_fonts.find(number);
    return found == m_fonts.end() ? QString() : found->second.name;
}

int RtfFontTable::codePage(int number) const {
    const auto found = m_fonts.find(number);
    if (found == m_fonts.end() || found->second.codePage <= 0) {
        return m_ansiCodePage;
    }
    return found->second.codePage;
}
