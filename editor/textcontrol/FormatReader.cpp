/*
 * Turns the stored formats of a text document into runs of SelFormat. read walks the blocks and
 * their fragments, clips them to the range asked for, and joins each fragment's character
 * properties with the paragraph properties of its block. of builds on read: it takes the format of
 * the first run and folds the later runs into it, which leaves a property null where the runs
 * differ.
 */
#include "FormatReader.h"

#include "RichEdit.h"
#include "services/windows/Twips.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Red goes in the lowest byte: pure red gives 255 and pure blue 16711680. Alpha is dropped.
qint32 bgr(const QColor& c) {
    return static_cast<qint32>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Medium itself (500) does not count as bold; DemiBold (600) does.
bool isBold(int weight) {
    return weight > QFont::Medium;
}

// The character properties of a stored format, unset ones taken from the document's font.
SelFormat charPart(const QTextCharFormat& f, const QFont& base) {
    SelFormat s;
    const QStringList families = f.fontFamilies().toStringList();
    s.name = !families.isEmpty() ? families.front() : base.family();
    s.size = static_cast<float>(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                          : base.pointSizeF());
    s.bold = isBold(f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : base.weight());
    s.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    s.underline =
        f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
            ? f.fontUnderline()
            : base.underline();
    s.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
    s.color = f.hasProperty(QTextFormat::ForegroundBrush) ? bgr(f.foreground().color()) : 0;
    return s;
}

// Indents that RichEdit stored in twips come back exactly as given. Any other block has only
// pixels, whose fraction is cut off before the conversion.
int twips(const QTextBlockFormat& f, int property, qreal pixels) {
    return f.hasProperty(property) ? f.intProperty(property)
                                   : Twips::fromPixelsX(static_cast<int>(pixels));
}

void addParaPart(SelFormat& s, const QTextBlockFormat& f) {
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    // A justified paragraph reads as left-aligned: the control knows three alignments.
    s.alignment = a & Qt::AlignRight     ? SelFormat::kRight
                  : a & Qt::AlignHCenter ? SelFormat::kCenter
                                         : SelFormat::kLeft;
    s.leftIndent = twips(f, RichEdit::kLeftIndentTwips, f.leftMargin());
    s.firstIndent = twips(f, RichEdit::kFirstIndentTwips, f.textIndent());
}

// Once a property has been emptied it stays empty, so a later run that happens to match the first
// cannot bring it back.
template <typename T> void fold(std::optional<T>& into, const std::optional<T>& value) {
    if (into && into != value) {
        into.reset();
    }
}

} // namespace

FormattedRange FormatReader::read(const QTextDocument& doc, qsizetype start, qsizetype stop) {
    // characterCount includes the closing paragraph separator: "abc" counts 4, so length is 3 and
    // stop may be at most 4. Clamping start first keeps the lower bound for stop within its upper
    // one.
    const qsizetype length = doc.characterCount() - 1;
    start = std::clamp<qsizetype>(start, 0, length);
    stop = std::clamp<qsizetype>(stop, start, length + 1);
    const QFont base = doc.defaultFont();
    const QList<QTextFormat> formats = doc.allFormats();
    // Formats are few and fragments many: each format is worked out once.
    std::vector<std::optional<SelFormat>> chars(static_cast<std::size_t>(formats.size()));
    // The vector has its full size from the start and never grows, so the references handed out
    // stay valid.
    const auto charsOf = [&](int index) -> const SelFormat& {
        auto& c = chars.at(static_cast<std::size_t>(index));
        if (!c) {
            c = charPart(formats.at(index).toCharFormat(), base);
        }
        return *c;
    };
    QString text;
    text.reserve(std::min(stop, length) - start);
    std::vector<FormattedRange::Run> runs;
    const auto add = [&](qsizetype end, const SelFormat& charPart, const SelFormat& para) {
        SelFormat f = charPart;
        f.alignment = para.alignment;
        f.leftIndent = para.leftIndent;
        f.firstIndent = para.firstIndent;
        // Runs carry only their end, so they must be added in ascending order. Equal neighbours
        // are joined, also across paragraphs, by moving the end of the last one.
        if (!runs.empty() && runs.back().format == f) {
            runs.back().end = end;
        } else {
            runs.push_back({end, std::move(f)});
        }
    };
    for (QTextBlock b = doc.findBlock(static_cast<int>(start)); b.isValid() && b.position() < stop;
         b = b.next()) {
        SelFormat para;
        addParaPart(para, b.blockFormat());
        // An empty paragraph has no fragments; the block's own character format then stands in for
        // the last one seen.
        int lastFormat = b.charFormatIndex();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const qsizetype from = std::max<qsizetype>(frag.position(), start);
            const qsizetype to = std::min<qsizetype>(frag.position() + frag.length(), stop);
            lastFormat = frag.charFormatIndex();
            // Only the part inside the range is copied: a fragment at 10 to 20 read for 12 to 15
            // gives sliced(2, 3).
            if (from < to) {
                text += QStringView(frag.text()).sliced(from - frag.position(), to - from);
                add(to, charsOf(lastFormat), para);
            }
        }
        // The line break (or the end of the text) has the format stored with it, which the
        // next block reports as its own; the end of the text reads like what comes before it.
        const qsizetype brk = b.position() + b.length() - 1;
        if (brk >= start && brk < stop) {
            const QTextBlock next = b.next();
            if (next.isValid()) {
                text += QLatin1Char('\n');
            }
            // At the end of the text a run is added without a character, so the last run may end
            // one position after the text does.
            add(brk + 1, charsOf(next.isValid() ? next.charFormatIndex() : lastFormat), para);
        }
    }
    return FormattedRange(start, std::move(text), length, std::move(runs));
}

SelFormat FormatReader::of(const QTextDocument& doc, int start, int end) {
    // An empty range is widened to one character. At the document's end that is the closing
    // position, which has a run but no text.
    const FormattedRange r = read(doc, start, std::max(end, start + 1));
    SelFormat s = r.formatAt(r.start());
    // Starts at the second run, as s already holds the first, and goes up to and including the run
    // of the last character read.
    for (std::size_t i = r.runAt(r.start()) + 1; i < r.runAt(r.stop() - 1) + 1; ++i) {
        const SelFormat& f = r.format(i);
        fold(s.name, f.name);
        fold(s.size, f.size);
        fold(s.bold, f.bold);
        fold(s.italic, f.italic);
        fold(s.underline, f.underline);
        fold(s.strike, f.strike);
        fold(s.color, f.color);
        fold(s.alignment, f.alignment);
        fold(s.leftIndent, f.leftIndent);
        fold(s.firstIndent, f.firstIndent);
    }
    return s;
}
