#pragma once

#include <QObject>

class Child;
class CompletionList;
class CompletionContext;
class Host;
class RichTextBox;
class SettingsStore;

// The line numbers beside each document and the completion list under its caret, each with its
// switch in Setup (settings "LineNumbers" and "Completion" in the defaults group, both on
// unless switched off).
class ViewAidsController : public QObject {
    Q_OBJECT
public:
    ViewAidsController(Host& host, QObject* parent);

    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;
    // A new document window: its gutter, and its keys watched for the completion.
    void attach(Child& doc);

    bool lineNumbers() const { return lineNumbers_; }
    bool completion() const { return completion_; }
    void setLineNumbers(bool on);
    void setCompletion(bool on);
    CompletionList& list() const { return *list_; }

private:
    void showGutter(RichTextBox& text, bool on);
    // After a key that changed doc's text (shown) or a move of its caret (only kept up to date
    // while the list is up): the list for where the caret now stands, or none.
    void complete(Child& doc, bool show);
    void take(RichTextBox* text, const CompletionContext& context, const QString& item);

    Host& host_;
    CompletionList* list_;
    bool lineNumbers_ = true;
    bool completion_ = true;
};
