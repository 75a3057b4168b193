#include "RichTextBox.h"

#include "SyntaxColouring.h"
#include "TextSpan.h"
#include "engine/DocumentFind.h"
#include "engine/DocumentText.h"
#include "engine/EngineLayout.h"
#include "engine/TextFind.h"
#include "services/windows/Twips.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <climits>

namespace {

// Characters the text document turns into paragraph breaks of its own.
bool becomesBreak(QChar ch) {
    return ch == QChar::ParagraphSeparator || ch.unicode() == 0xFDD0 || ch.unicode() == 0xFDD1;
}

QLatin1String breakText(RichTextBox::LineBreak form) {
    switch (form) {
    case RichTextBox::LineBreak::CrLf:
        return QLatin1String("\r\n");
    case RichTextBox::LineBreak::Cr:
        return QLatin1String("\r");
    case RichTextBox::LineBreak::Lf:
        break;
    }
    return QLatin1String("\n");
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    // The document's layout wraps a long line again only around an edit.
    auto* doc = new QTextDocument(this);
    layout_ = EngineLayout::make(doc, kLongLine);
    doc->setDocumentLayout(layout_);
    setDocument(doc);
    colouring_ = new SyntaxColouring(*this);
    setUndoRedoEnabled(false);
    // The strip beyond the wrap margin looks like the page, not like the window frame.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::selChange);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::selChange);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        ++edits_;
        adoptBreakForms(position, added);
        keepLongLayouts(position, added);
    });
    // After the layout has heard of the edit (which may have estimated the line's lines again).
    connect(document(), &QTextDocument::contentsChanged, this, &RichTextBox::layOutShown);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::layOutShown);
}

QString RichTextBox::text() const {
    return DocumentText::withBreaks(*document(), QLatin1String("\n"));
}

void RichTextBox::setText(const QString& text) {
    usual_ = LineBreak::Lf;
    mixed_ = false;
    setPlainText(text);
}

RichTextBox::LineBreak RichTextBox::formOf(const QTextBlock& block) const {
    const int state = block.userState();
    return state < 0 ? usual_ : static_cast<LineBreak>(state);
}

QString RichTextBox::fileText() const {
    if (!mixed_ && usual_ == LineBreak::Lf) {
        return text();
    }
    if (!mixed_) {
        // Every break has the usual form.
        return DocumentText::withBreaks(*document(), breakText(usual_));
    }
    QString out;
    out.reserve(document()->characterCount() + document()->blockCount());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        out += b.text();
        if (b.next().isValid()) {
            out += breakText(formOf(b));
        }
    }
    return out;
}

RichTextBox::ControlText RichTextBox::toControl(const QString& text, QChar separator) {
    // One pass: every break that changes is written as the separator and its form is noted;
    // runs between such breaks are copied whole, and a text with none is not copied at all.
    ControlText out;
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    qsizetype run = 0;
    const auto breakAt = [&](qsizetype i, qsizetype width) {
        if (run == 0) {
            out.text.reserve(n);
        }
        out.text.append(QStringView(s + run, i - run));
        out.text.append(separator);
        run = i + width;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = s[i];
        if (ch == QLatin1Char('\n')) {
            out.forms.push_back(LineBreak::Lf);
            if (separator != QLatin1Char('\n')) {
                breakAt(i, 1);
            }
        } else if (ch == QLatin1Char('\r')) {
            const bool pair = i + 1 < n && s[i + 1] == QLatin1Char('\n');
            out.forms.push_back(pair ? LineBreak::CrLf : LineBreak::Cr);
            breakAt(i, pair ? 2 : 1);
            i += pair ? 1 : 0;
        } else if (ch.unicode() >= 0x2029 && becomesBreak(ch)) {
            out.exact = false;
        }
    }
    if (run == 0) {
        out.text = text;
    } else {
        out.text.append(QStringView(s + run, n - run));
    }
    return out;
}

bool RichTextBox::setFileText(const QString& text) {
    const ControlText control = toControl(text, QLatin1Char('\n'));
    const std::vector<LineBreak>& forms = control.forms;
    usual_ = forms.empty() ? LineBreak::Lf : forms.front();
    mixed_ = false;
    setPlainText(control.text);
    if (!control.exact) {
        return false;
    }
    if (std::any_of(forms.cbegin(), forms.cend(), [this](LineBreak f) { return f != usual_; })) {
        mixed_ = true;
        std::size_t i = 0;
        for (QTextBlock b = document()->begin(); b.isValid() && i < forms.size();
             b = b.next(), ++i) {
            b.setUserState(forms[i] == usual_ ? -1 : static_cast<int>(forms[i]));
        }
    }
    return true;
}

void RichTextBox::adoptBreakForms(int position, int added) {
    // New blocks made by an insertion come without a form; they take the one of the line the
    // insertion started in (which keeps its own block, as the text document splits it).
    if (formsGiven_) {
        return;
    }
    const QTextBlock first = document()->findBlock(position);
    const LineBreak form = formOf(first);
    if (form == usual_) {
        return;
    }
    // Each block's start follows from the lengths: asking for it walks the document's tree.
    int at = first.position() + first.length();
    for (QTextBlock b = first.next(); b.isValid() && at <= position + added;
         at += b.length(), b = b.next()) {
        if (b.userState() < 0) {
            setFormOf(b, form);
        }
    }
}

void RichTextBox::keepLongLayouts(int position, int added) {
    // A line's layout is normally dropped once it has been laid out, and built again from the
    // line's first character whenever the line is drawn or the caret's place on it is asked
    // for: the caret's blink does both twice a second. For a page written on one line that is
    // the whole page each time, so a long line keeps its layout (memory in proportion to the
    // line, and the idle program stays idle).
    QTextBlock b = document()->findBlock(position);
    for (int at = b.position(); b.isValid() && at <= position + added;
         at += b.length(), b = b.next()) {
        if (b.length() >= kLongLine) {
            b.layout()->setCacheEnabled(true);
        }
    }
}

int RichTextBox::length() const {
    return document()->characterCount() - 1;
}

int RichTextBox::selStart() const {
    return textCursor().selectionStart();
}

int RichTextBox::selLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

QString RichTextBox::selText() const {
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

void RichTextBox::setSelStart(int start) {
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, length()));
    setTextCursor(c);
}

void RichTextBox::setSelLength(int len) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + len, 0, length()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextBox::span(const QString& set, bool forward, bool negate) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart(), end = c.selectionEnd();
    const int reach = TextSpan::run(*document(), forward ? end : start, set, forward, negate);
    c.setPosition(forward ? start : end);
    c.setPosition(reach, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextBox::setSelText(const QString& t) {
    QTextCursor c = textCursor();
    c.insertText(t);
    setTextCursor(c);
}

int RichTextBox::lineFromChar(int pos) const {
    const QTextBlock b = document()->findBlock(std::clamp(pos, 0, length()));
    return b.isValid() ? b.blockNumber() : document()->blockCount() - 1;
}

void RichTextBox::setRightMargin(int twips) {
    rightMargin_ = twips;
    applyMargin();
}

void RichTextBox::setLeftMargin(int pixels) {
    if (pixels != leftMargin_) {
        leftMargin_ = pixels;
        applyMargin();
    }
}

void RichTextBox::applyMargin() {
    // Setting the margins resizes the text area, which may bring or take away a scroll bar and
    // so resize it again, and on: one pass lays it out, the resizes it causes do not.
    if (applyingMargin_) {
        return;
    }
    applyingMargin_ = true;
    // Lines wrap at the margin: the text area ends there, leaving the rest of the control blank.
    const int wrap = Twips::toPixelsX(rightMargin_);
    const int avail = viewport()->width() + viewportMargins().right();
    setViewportMargins(leftMargin_, 0, rightMargin_ > 0 ? std::max(0, avail - wrap) : 0, 0);
    applyingMargin_ = false;
}

void RichTextBox::resizeEvent(QResizeEvent* e) {
    // The margin follows the new width first (its change resizes the viewport, which comes back
    // here), and the text is laid out again only when the width it wraps at has changed: the
    // control would lay out every line of the page on each resize, also when a scroll bar that
    // comes or goes takes its room from the margin and the wrap width stays.
    applyMargin();
    const bool laidOut = viewport()->width() == laidOutWidth_;
    laidOutWidth_ = viewport()->width();
    QResizeEvent told(e->size(), laidOut ? e->size() : QSize());
    QPlainTextEdit::resizeEvent(&told);
    layOutShown();
}

void RichTextBox::scrollContentsBy(int dx, int dy) {
    // Wrapped once the view has its new top line: the scroll range the lines change is then
    // worked out from that line.
    QPlainTextEdit::scrollContentsBy(dx, dy);
    layOutShown();
}

void RichTextBox::layOutShown() {
    if (layingOut_) {
        return;
    }
    layingOut_ = true;
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    const int shown = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
    // Two pages more than shown, after the view and after the caret, so that the caret's moves
    // by line or page and the wheel land on lines wrapped. A view at the end stays there: all
    // lines are wrapped, which tells how many there are.
    const bool atEnd = top > 0 && top == bar->maximum();
    EngineLayout::want(*layout_, top, atEnd ? INT_MAX : top + 3 * shown, textCursor().position(),
                       2 * shown);
    if (atEnd) {
        bar->setValue(bar->maximum());
    }
    layingOut_ = false;
}

void RichTextBox::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    emit gotFocus();
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    // Qt 6.4's own middle-button paste (insertFromMimeData from the text control's mouse
    // release) ends the program with a segmentation fault under X11, and it would bypass the
    // program's undo history anyway: the middle button never reaches the text control.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        emit middleClick(cursorForPosition(e->position().toPoint()).position());
    } else {
        QPlainTextEdit::mouseReleaseEvent(e);
    }
    emit mouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

QString RichTextBox::inDocument(QString text) {
    return text.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
}

QString RichTextBox::rawText() const {
    return DocumentText::raw(*document());
}

int RichTextBox::find(const QString& what, int start, int end, int options) {
    // The document's own text serves as it is: a line break in `what` is looked for as the
    // paragraph separator that stands for it there.
    const qsizetype at = findInDocument(*document(), TextFind(inDocument(what), options), start,
                                        end < 0 ? length() : end);
    if (at < 0) {
        return -1;
    }
    QTextCursor c = textCursor();
    c.setPosition(static_cast<int>(at));
    c.setPosition(static_cast<int>(at + what.size()), QTextCursor::KeepAnchor);
    setTextCursor(c);
    return static_cast<int>(at);
}

void RichTextBox::setFormOf(QTextBlock& block, LineBreak form) {
    block.setUserState(form == usual_ ? -1 : static_cast<int>(form));
    mixed_ = mixed_ || form != usual_;
}
