#pragma once

#include "aids/TagWindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class Child;
class Host;
class RichTextBox;
class SettingsStore;

// The aids that know the page's tags: the end tag written when a start tag's ">" is typed,
// the name completed when "</" is, the partner of the tag at the caret highlighted, the Edit
// menu's Go to Matching Tag and Select Element, and a tag's partner renamed with it. Its edits
// are made inside the keystroke that causes them, so Undo takes them back with the key.
class TagAidsController : public QObject {
    Q_OBJECT
public:
    TagAidsController(Host& host, QObject* parent);

    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;

    // A keystroke in doc is about to be applied, and then was (before the undo history hears
    // of its end, so what it adds belongs to the same step).
    void typing_starts(Child& doc);
    void typing_ended(Child& doc, bool changed);
    // Another document became current: its caret is followed from now on.
    void current_document_changed();

    void go_to_matching_tag();
    void select_element();

    bool closeTags = true;
    bool matchTags = true;

private:
    void closeTag(RichTextBox& edit, int gt);
    void completeEndTag(RichTextBox& edit, int slash);
    void renamePartner(RichTextBox& edit);
    bool typedOver(RichTextBox& edit);
    void highlight();
    // The lines the partner of a tag at the caret is looked for in: none when the caret is in
    // no tag.
    static std::optional<TagWindow> tagWindow(RichTextBox& edit, int caret);
    void setSwitch(bool& flag, const QString& item, bool on);

    Host& host_;
    QTimer refresh_;
    QPointer<RichTextBox> followed_;
    // The keystroke under way: its document's length and caret before it.
    int lengthBefore_ = -1;
    int caretBefore_ = -1;
    bool selectionBefore_ = false;
    // The name of the tag the caret is in and the partner's name, while edits inside the name
    // are watched (document positions; the document's length when last seen).
    struct Watch {
        QPointer<RichTextBox> edit;
        int nameStart = 0;
        int nameEnd = 0;
        int partnerStart = 0;
        int partnerEnd = 0;
        int length = -1;
    } watch_;
    // The name and ">" just completed after "</", which keys typed on the same are taken as:
    // typing the end tag out in full writes it once.
    struct Completed {
        QPointer<RichTextBox> edit;
        QString text;
        int next = 0;
        int caret = 0;
    } completed_;
};
