#pragma once

#include "TextDifference.h"
#include "engine/TextPiece.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <vector>

class QPlainTextDocumentLayout;
class SyntaxColouring;

// The document's text control. Inside it every line break is one character, a line feed;
// each break remembers the form it had in the file (kept in the block's user state, -1
// standing for the document's usual form), so writing gives back the file's own breaks.
// A break typed or inserted later takes the form of the line it was made in.
// The control's own undo is off: the program keeps its own history, told of each keystroke
// that may change the text before and after the control applies it.
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    enum class LineBreak { Lf = 0, CrLf = 1, Cr = 2 };

    explicit RichTextBox(QWidget* parent = nullptr);

    // The text with one line feed per break.
    QString text() const;
    void setText(const QString& text);
    // The text with every break in its own form. setFileText returns false when the text held
    // characters the control cannot keep (they become line breaks).
    QString fileText() const;
    bool setFileText(const QString& text);

    int length() const;
    int selStart() const;
    int selLength() const;
    QString selText() const;
    // Like the classic control: setting the start collapses the selection there; setting the
    // length extends it from the start.
    void setSelStart(int start);
    void setSelLength(int length);
    void setSelText(const QString& text);
    // Zero-based number of the line holding the character at pos.
    int lineFromChar(int pos) const;
    // Extends the selection over the run of characters in `set` (with `negate`, not in it):
    // forwards from its end, or backwards from its start.
    void span(const QString& set, bool forward, bool negate = false);

    // The text with every line break as a paragraph separator (U+2029), the document's own form:
    // the same positions as text(), without a pass to turn the breaks into line feeds.
    QString rawText() const;
    // `text` with its line feeds as the paragraph separators that stand for them in rawText().
    static QString inDocument(QString text);
    // Finds `what` from `start` up to `end` (to the end of the text when `end` is negative) with
    // the find options of TextFind; selects the match and returns its position, or returns -1
    // and leaves the selection as it was.
    int find(const QString& what, int start, int end, int options);
    // Replaces each start..end (positions before the edit, rising, apart) by its text, as one
    // edit. Each line break from the first start to the last end of the new text takes, in
    // order, the break form of the line that held the position given for it in `breakSources`
    // (positions before the edit, rising); the line the edit ends in keeps the form it had.
    using Replacement = TextPiece;
    void replaceRanges(const std::vector<Replacement>& pieces,
                       const std::vector<qsizetype>& breakSources);
    // Makes the replacements (as replaceRanges does) at once when each lies inside a line's text,
    // neither its range nor its text holding a break, and there are many of them; the lines and
    // their break forms stay. False, with nothing changed, where it cannot.
    bool replaceInLines(const std::vector<Replacement>& pieces);
    // Puts back a text given with its breaks in their own forms (as fileText gives it), ending
    // as setText and then setFileText would (the caret at the start, the view at the top), but
    // by one edit of only what differs from `current`, which must be what fileText() gives now.
    // A text set so is a change even when it is the same.
    void restoreFileText(const QString& text, const QString& current);

    // The colours the page is drawn in; on unless switched off.
    SyntaxColouring& colouring() const { return *colouring_; }
    // The document's layout.
    const QPlainTextDocumentLayout& lineLayout() const { return *layout_; }

    // Wrap width in twips; lines wrap this far from the control's left edge.
    int rightMargin() const { return rightMargin_; }
    void setRightMargin(int twips);
    // Room left of the text, in pixels, for a gutter beside it (the line numbers); the wrap
    // width counts from the text's own left edge.
    int leftMargin() const { return leftMargin_; }
    void setLeftMargin(int pixels);
    // The first line the view shows and where a line is drawn, in the viewport's coordinates:
    // what a gutter beside the text paints by, one shown line after the other.
    QTextBlock firstShownBlock() const { return firstVisibleBlock(); }
    QRectF shownGeometry(const QTextBlock& block) const {
        return blockBoundingGeometry(block).translated(contentOffset());
    }

signals:
    void selChange();
    void gotFocus();
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // The middle button was released over the text, at character position pos. The control
    // inserts nothing itself: pasting the X selection is an edit of the program's own.
    void middleClick(int pos);
    // A keystroke that may type or delete is about to be applied; then it was, and `changed`
    // says whether the text changed. A line break typed ends the run of typing it is in.
    void aboutToType();
    void typed(bool changed, bool lineBreak);
    // A key of the platform's Cut, Copy or Paste: the control leaves the edit to the program.
    void clipboardKey(QKeySequence::StandardKey key);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Whether the key types or deletes, as far as can be told before it is applied.
    static bool mayType(const QKeyEvent* e);
    // Applies an event that may change the text between aboutToType and typed.
    template <typename Apply> void applyTyping(bool lineBreak, Apply apply);
    void adoptBreakForms(int position, int added);
    void keepLongLayouts(int position, int added);
    // Has the lines the view shows, and those of the pages after them, wrapped for real, and
    // those after the caret: a very long line is wrapped at first only as far as it is shown.
    void layOutShown();
    // Lines this long keep their layout between paints; shorter ones are cheap to lay out again.
    static constexpr int kLongLine = 10000;
    LineBreak formOf(const class QTextBlock& block) const;
    void setFormOf(class QTextBlock& block, LineBreak form);
    void applyMargin();
    // A file's text as the control holds it: each break (a line feed, a carriage return with or
    // without one) as `separator`, with the form of each. Not exact where the text holds
    // characters the control also takes for breaks.
    struct ControlText {
        QString text;
        std::vector<LineBreak> forms;
        bool exact = true;
    };
    static ControlText toControl(const QString& text, QChar separator);
    // Gives every line its text and break form from `text` (a file's text) at once, when the
    // lines stay as many and as they are stored; false, with nothing changed, otherwise.
    bool relayText(const QString& text, int plainFormat);
    void replaceDifferences(QStringView older, QStringView newer,
                            const std::vector<TextDifference::Range>& ranges, int plainFormat);

    // Edits of the document so far, to tell whether a keystroke changed it.
    quint64 edits_ = 0;
    LineBreak usual_ = LineBreak::Lf;
    // Whether any block carries a form of its own.
    bool mixed_ = false;
    // While an edit gives each line it makes its form itself.
    bool formsGiven_ = false;
    int rightMargin_ = 0;
    int leftMargin_ = 0;
    bool applyingMargin_ = false;
    // The viewport width the text was last laid out at.
    int laidOutWidth_ = -1;
    // While lines are wrapped for the view: the scroll range they change comes back here.
    bool layingOut_ = false;
    QPlainTextDocumentLayout* layout_;
    SyntaxColouring* colouring_;
};
