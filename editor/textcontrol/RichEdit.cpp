/*
 * Changes the formatting of the text document through cursors, with the edits of insert and
 * resetFonts each grouped in one edit block. insert turns runs into character and block formats
 * and splits their text at line breaks. resetFonts first collects the places to change and then
 * changes them, while makePlain replaces the character format of one range outright. The twips
 * stored with each block format are what FormatReader later reads back.
 */
#include "RichEdit.h"

#include "RichTextBox.h"
#include "services/windows/Twips.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QTextCharFormat charFormat(const CharFormat& c) {
    QTextCharFormat f;
    // An empty font name, a size of 0 and an invalid colour set no property, so the document's own
    // values show through. Weight, italic, underline and strike-out are set even when off, which
    // makes hasFont true for every format built here.
    if (!c.font.isEmpty()) {
        f.setFontFamilies({c.font});
    }
    if (c.size > 0) {
        f.setFontPointSize(c.size);
    }
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.color.isValid()) {
        f.setForeground(c.color);
    }
    return f;
}

// Every property is set, zeros included, so that merging the result overwrites the indents and
// alignment a block had before.
QTextBlockFormat blockFormat(const ParaFormat& p) {
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    f.setLeftMargin(Twips::toPixelsX(p.leftIndent));
    f.setTextIndent(Twips::toPixelsX(p.firstIndent));
    f.setProperty(RichEdit::kLeftIndentTwips, p.leftIndent);
    f.setProperty(RichEdit::kFirstIndentTwips, p.firstIndent);
    return f;
}

// The properties that make up the font of a character format.
constexpr int kFontProperties[] = {
    QTextFormat::FontFamily,         QTextFormat::FontFamilies,  QTextFormat::FontStyleName,
    QTextFormat::FontPointSize,      QTextFormat::FontPixelSize, QTextFormat::FontSizeAdjustment,
    QTextFormat::FontWeight,         QTextFormat::FontItalic,    QTextFormat::FontUnderline,
    QTextFormat::TextUnderlineStyle, QTextFormat::FontStrikeOut};

bool hasFont(const QTextFormat& f) {
    return std::any_of(std::begin(kFontProperties), std::end(kFontProperties),
                       [&](int p) { return f.hasProperty(p); });
}

// An explicit left alignment counts as none, because blockFormat sets the property on ordinary
// paragraphs too.
bool hasAlignment(const QTextFormat& f) {
    return f.hasProperty(QTextFormat::BlockAlignment) &&
           (f.toBlockFormat().alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft;
}

} // namespace

int RichEdit::insert(RichTextBox& rtb, const FormattedText& text) {
    QTextCursor c = rtb.textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    // Kept across runs: with "a\r" in one run and "\nb" in the next, the line feed is recognised
    // as the second half of the same break.
    bool afterCr = false;
    const FormattedRun* last = nullptr;
    // Neighbouring runs mostly share their formats: each is made once per change.
    QTextCharFormat chars;
    QTextBlockFormat para;
    for (const FormattedRun& run : text) {
        if (!last || run.chars != last->chars) {
            chars = charFormat(run.chars);
        }
        if (!last || run.para != last->para) {
            para = blockFormat(run.para);
        }
        const QString& t = run.text;
        qsizetype from = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar ch = t.at(i);
            if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) {
                afterCr = false;
                continue;
            }
            // Text goes in as whole stretches between breaks: for "ab\ncd", "ab" is inserted at
            // the line feed and "cd" after the loop.
            if (i > from) {
                c.insertText(t.mid(from, i - from), chars);
            }
            from = i + 1;
            // A carriage return and the line feed after it are one break.
            if (!(ch == QLatin1Char('\n') && afterCr)) {
                // The paragraph format belongs to the block this break ends, so it is merged
                // before the split. The new block starts with an empty format and gets its own at
                // its break or at the end.
                c.mergeBlockFormat(para);
                c.insertBlock(QTextBlockFormat(), chars);
            }
            afterCr = ch == QLatin1Char('\r');
        }
        if (t.size() > from) {
            c.insertText(from == 0 ? t : t.mid(from), chars);
        }
        last = &run;
    }
    // The paragraph the caret ends in has no break of its own to set its format, so it takes that
    // of the last run, together with any text that followed the selection. An empty list only
    // removes the selection.
    if (last) {
        c.mergeBlockFormat(para);
    }
    c.endEditBlock();
    rtb.setTextCursor(c);
    return c.position();
}

void RichEdit::resetFonts(QTextDocument& doc) {
    const QList<QTextFormat> formats = doc.allFormats();
    if (std::none_of(formats.cbegin(), formats.cend(),
                     [](const QTextFormat& f) { return hasFont(f) || hasAlignment(f); })) {
        return;
    }
    // First where the changes go, then the changes: changing formats splits and joins the
    // fragments being walked.
    struct Span {
        int from;
        int to;
        int format;
    };
    std::vector<Span> spans;
    std::vector<int> aligned;
    // Adjacent stretches are joined only when they share a format index, since that format is the
    // base for the new one: 0 to 5 and 5 to 6 in format 3 become 0 to 6.
    const auto note = [&](int from, int to, int format) {
        if (!hasFont(formats.at(format))) {
            return;
        }
        if (!spans.empty() && spans.back().to == from && spans.back().format == format) {
            spans.back().to = to;
        } else {
            spans.push_back({from, to, format});
        }
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (hasAlignment(b.blockFormat())) {
            aligned.push_back(b.position());
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            note(f.position(), f.position() + f.length(), f.charFormatIndex());
        }
        // The character format of a paragraph break is stored with the block after it. The last
        // block has no following break to select.
        if (b.next().isValid()) {
            const int brk = b.position() + b.length() - 1;
            note(brk, brk + 1, b.next().charFormatIndex());
        }
    }
    QTextCursor c(&doc);
    c.beginEditBlock();
    for (const Span& s : spans) {
        // Starts from the old format and removes just the font properties, which keeps colours.
        // Merging could not do this, as it adds or overwrites properties but does not clear them.
        // Format changes move no characters, so the collected positions still hold.
        QTextCharFormat f = formats.at(s.format).toCharFormat();
        for (const int p : kFontProperties) {
            f.clearProperty(p);
        }
        c.setPosition(s.from);
        c.setPosition(s.to, QTextCursor::KeepAnchor);
        c.setCharFormat(f);
    }
    for (const int at : aligned) {
        c.setPosition(at);
        QTextBlockFormat f = c.blockFormat();
        f.clearProperty(QTextFormat::BlockAlignment);
        c.setBlockFormat(f);
    }
    c.endEditBlock();
}

// An empty format replaces the old one entirely, so colours go as well, unlike in resetFonts.
// Block formats are left alone.
void RichEdit::makePlain(QTextDocument& doc, int from, int to) {
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.setCharFormat(QTextCharFormat());
}
