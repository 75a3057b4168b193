#pragma once

#include <QColor>
#include <vector>

// The colours a rich-text file declares, by index. An entry without components is the
// automatic colour, which writers put first; colour 0 is the default text colour.
class RtfColorTable {
public:
    void setRed(int value);
    void setGreen(int value);
    void setBlue(int value);
    // A semicolon: the entry read so far joins the table.
    void endEntry();

    // Invalid for the default colour and for an index the table does not hold.
    QColor color(int index) const;

private:
    std::vector<QColor> m_colors;
    QColor m_entry;
};
