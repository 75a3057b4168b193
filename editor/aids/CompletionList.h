#pragma once

#include "aids/CompletionContext.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QListWidget;
class RichTextBox;

// The list of completions shown under the caret of a document. It never takes the keyboard:
// the document keeps the focus, so typing goes on into the text and the list follows it; only
// the keys that work the list (Up, Down, Page Up, Page Down, Enter, Tab and Escape) are kept
// from the text while it is up. One list serves every document, shown in one at a time.
class CompletionList : public QObject {
    Q_OBJECT
public:
    explicit CompletionList(QObject* parent = nullptr);
    ~CompletionList() override;

    // Shows `items` for `context` under the caret of `text`, the first one chosen.
    void show(RichTextBox& text, const CompletionContext& context, const QStringList& items);
    void hide();
    bool isShown() const;
    // The document it is shown in (nullptr when hidden), what it was shown for and its list.
    RichTextBox* text() const { return text_; }
    const CompletionContext& context() const { return context_; }
    QListWidget* widget() const;

signals:
    // Enter, Tab or a click took the chosen item, in the document the list was shown in for
    // that context; the list is hidden by then.
    void chosen(RichTextBox* text, const CompletionContext& context, const QString& item);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool listKey(int key) const;
    void move(int by);
    void take(const QString& item);

    // The list lives in the document's view, as a window of its own could take the focus; it
    // goes with the document, and a new one is made for the next.
    QPointer<QListWidget> list_;
    QPointer<RichTextBox> text_;
    CompletionContext context_;
};
