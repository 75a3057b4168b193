#include "RichTextBox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

// The keys the control leaves to the program, and the keystrokes it tells the program of.

bool RichTextBox::event(QEvent* e) {
    // Cut, Copy, Undo, Redo and Select All belong to the program's Edit menu (which takes
    // undo snapshots), so the control leaves those keys to the menu's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->matches(QKeySequence::SelectAll)) {
            e->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

bool RichTextBox::mayType(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    // As the control takes text: not with Ctrl (or Ctrl+Shift) alone, which are commands, but
    // with AltGr (Ctrl+Alt), which some keyboards type characters with.
    const QString text = e->text();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (text.isEmpty() || mods == Qt::ControlModifier ||
        mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    return text.front().isPrint() || text.front().category() == QChar::Other_PrivateUse ||
           text.front().isHighSurrogate();
}

template <typename Apply> void RichTextBox::applyTyping(bool lineBreak, Apply apply) {
    emit aboutToType();
    const quint64 before = edits_;
    apply();
    emit typed(edits_ != before, lineBreak);
}

void RichTextBox::keyPressEvent(QKeyEvent* e) {
    // The Insert key switches between inserting and overwriting, as it does in most editors.
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        emit selChange();
        return;
    }
    // Every key of Cut, Copy and Paste (Shift+Delete, Ctrl+Insert, Shift+Insert besides the
    // letters) goes the way the Edit menu's item goes, undo snapshot and all; while a long run
    // holds the text read-only, the control keeps them and refuses the edits itself.
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste}) {
        if (e->matches(key)) {
            e->accept();
            emit clipboardKey(key);
            return;
        }
    }
    if (!mayType(e)) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const bool lineBreak = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    applyTyping(lineBreak, [&] { QPlainTextEdit::keyPressEvent(e); });
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* e) {
    // Text composed with an input method arrives here rather than as keys.
    if (isReadOnly() || (e->commitString().isEmpty() && e->replacementLength() == 0)) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    applyTyping(e->commitString().contains(QLatin1Char('\n')),
                [&] { QPlainTextEdit::inputMethodEvent(e); });
}
