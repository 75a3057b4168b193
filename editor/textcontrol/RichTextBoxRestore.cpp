#include "RichTextBox.h"
#include "TextDifference.h"
#include "engine/DocumentSplice.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// How far a piece reaches out from its differences to the ends of their line: the document's
// stored runs start and end with the lines, and a piece that takes whole lines leaves them
// unsplit.
constexpr qsizetype kReach = 1024;

bool isBreak(QChar ch) {
    return ch == u'\n' || ch == u'\r';
}

// The form of the line break that begins at `at` of a file's text.
RichTextBox::LineBreak formAt(QStringView text, qsizetype at) {
    if (text[at] == u'\n') {
        return RichTextBox::LineBreak::Lf;
    }
    return at + 1 < text.size() && text[at + 1] == u'\n' ? RichTextBox::LineBreak::CrLf
                                                         : RichTextBox::LineBreak::Cr;
}

qsizetype nextBreak(QStringView text, qsizetype from) {
    for (qsizetype at = from; at < text.size(); ++at) {
        if (isBreak(text[at])) {
            return at;
        }
    }
    return -1;
}

// Turns positions in a file's text, asked for in rising order, into positions in the control's
// text by walking its lines: a break written as a carriage return and a line feed is one
// character there. The text alone cannot say this, as a line that ends in a carriage return
// followed by an empty line that ends in a line feed reads as the same two characters.
class ControlPositions {
public:
    explicit ControlPositions(const QTextDocument& doc) : block_(doc.begin()) {}

    template <typename BreakWidth> qsizetype inControl(qsizetype at, BreakWidth width) {
        for (;;) {
            const qsizetype text = block_.length() - 1;
            const QTextBlock next = block_.next();
            const qsizetype end = next.isValid() ? lineStart_ + text + width(block_) : at + 1;
            if (at < end) {
                return block_.position() + std::min(at - lineStart_, text);
            }
            lineStart_ = end;
            block_ = next;
        }
    }

    // The line of the position last asked for.
    const QTextBlock& line() const { return block_; }

private:
    QTextBlock block_;
    qsizetype lineStart_ = 0;
};

// One piece of the edit: whole lines where they are within reach, in both texts' terms, and
// the form of the break after it, which was there before and is there again.
struct Piece {
    TextDifference::Range file;
    qsizetype from = 0;
    qsizetype to = 0;
    RichTextBox::LineBreak after = RichTextBox::LineBreak::Lf;
};

} // namespace

void RichTextBox::restoreFileText(const QString& text, const QString& current) {
    // The text comes back as setFileText would set it: the usual form is that of its first
    // break. Only where that is the control's usual form already, and its text holds no
    // formatting of its own (which setting the text drops), is the difference all there is to
    // change.
    const qsizetype firstBreak = nextBreak(text, 0);
    const LineBreak usual = firstBreak < 0 ? LineBreak::Lf : formAt(text, firstBreak);
    QTextDocument* doc = document();
    const int plain = usual == usual_ ? DocumentSplice::plainFormat(*doc) : -1;
    if (plain < 0) {
        setText(QString());
        setFileText(text);
        return;
    }
    const QStringView older(current), newer(text);
    const std::vector<TextDifference::Range> ranges = TextDifference::between(older, newer);
    if (ranges.empty()) {
        emit textChanged();
    } else if (4 * ranges.size() <= static_cast<std::size_t>(doc->blockCount()) ||
               !relayText(text, plain)) {
        // A few differences are changed where they are; where more than a quarter of the lines
        // differ, each line is given its text at once.
        replaceDifferences(older, newer, ranges, plain);
    }
    // The caret and the view go back to the start, where setting a text leaves them.
    QTextCursor start = textCursor();
    start.setPosition(0);
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

bool RichTextBox::relayText(const QString& text, int plainFormat) {
    const ControlText control = toControl(text, QChar::ParagraphSeparator);
    QTextDocument* doc = document();
    if (!control.exact || control.forms.size() + 1 != static_cast<std::size_t>(doc->blockCount())) {
        return false;
    }
    bool done = false;
    {
        formsGiven_ = true;
        DocumentSplice splice(*doc, plainFormat);
        done = splice.relay(control.text);
    }
    formsGiven_ = false;
    if (!done) {
        return false;
    }
    QTextBlock b = doc->begin();
    for (const LineBreak form : control.forms) {
        setFormOf(b, form);
        b = b.next();
    }
    doc->lastBlock().setUserState(-1);
    return true;
}

void RichTextBox::replaceDifferences(QStringView older, QStringView newer,
                                     const std::vector<TextDifference::Range>& ranges,
                                     int plainFormat) {
    QTextDocument* doc = document();
    // The differences of one line make one piece, from the line's start to its end.
    std::vector<Piece> pieces;
    for (const TextDifference::Range& r : ranges) {
        if (!pieces.empty()) {
            TextDifference::Range& last = pieces.back().file;
            if (nextBreak(older.sliced(0, r.from), last.to) < 0) {
                last.to = r.to;
                last.newTo = r.newTo;
                continue;
            }
        }
        pieces.push_back({r, 0, 0, usual_});
    }
    // Where every break has the form of a line feed the two texts are one.
    const bool sameText = !mixed_ && usual_ == LineBreak::Lf;
    ControlPositions control(*doc);
    const auto width = [this](const QTextBlock& b) { return formOf(b) == LineBreak::CrLf ? 2 : 1; };
    for (Piece& p : pieces) {
        TextDifference::Range& r = p.file;
        qsizetype back = 0;
        while (back < kReach && r.from - back > 0 && !isBreak(older[r.from - back - 1])) {
            ++back;
        }
        if (back < kReach) {
            r.from -= back;
            r.newFrom -= back;
        }
        qsizetype on = 0;
        while (on < kReach && r.to + on < older.size() && !isBreak(older[r.to + on])) {
            ++on;
        }
        if (on < kReach) {
            r.to += on;
            r.newTo += on;
        }
        if (sameText) {
            p.from = r.from;
            p.to = r.to;
        } else {
            p.from = control.inControl(r.from, width);
            p.to = control.inControl(r.to, width);
            if (control.line().next().isValid()) {
                p.after = formOf(control.line());
            }
        }
    }

    // The break forms of the lines each piece makes: those of the breaks it brings, then that
    // of the break after it. The forms of piece i end at formsEnd[i].
    std::vector<LineBreak> forms;
    std::vector<std::size_t> formsEnd;
    formsEnd.reserve(pieces.size());
    for (const Piece& p : pieces) {
        for (qsizetype at = p.file.newFrom; at < p.file.newTo; ++at) {
            if (isBreak(newer[at])) {
                forms.push_back(formAt(newer, at));
                at += forms.back() == LineBreak::CrLf ? 1 : 0;
            }
        }
        forms.push_back(p.after);
        formsEnd.push_back(forms.size());
    }
    // Where each piece begins once the edit is made.
    std::vector<int> starts;
    starts.reserve(pieces.size());
    {
        // One edit of many pieces tells of one change from the first to the last: the lines
        // between them are not new, and each piece's lines get their forms below.
        formsGiven_ = true;
        DocumentSplice splice(*doc, plainFormat);
        qsizetype shift = 0;
        for (const Piece& p : pieces) {
            const QStringView with = newer.sliced(p.file.newFrom, p.file.newTo - p.file.newFrom);
            starts.push_back(static_cast<int>(p.from + shift));
            shift = splice.replace(starts.back(), static_cast<int>(p.to + shift), with) - p.to;
        }
    }
    formsGiven_ = false;
    std::size_t form = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (QTextBlock b = doc->findBlock(starts[i]); form < formsEnd[i]; b = b.next()) {
            setFormOf(b, forms[form++]);
        }
    }
    // As in a text just set, the last line (which has no break) has the usual form.
    doc->lastBlock().setUserState(-1);
}
