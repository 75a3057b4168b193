#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Child;
class DragDrop_Dialog;
class Host;
class RichTextBox;

// The conversions: the four converters, File > Import of an RTF file and the drag-and-drop
// mailbox, with the menu items and command words that run them. Each conversion rewrites the
// selection of a document's text control in place through the runner of long work and takes
// one undo snapshot; an import and a drop go in at the caret and are converted at once.
class ConversionsController : public QObject {
    Q_OBJECT
public:
    // Wires the File > Import items, Edit > Open Drag & Drop Mailbox and the command words.
    ConversionsController(Host& host, QObject* parent);

    // The converters on form's text control rtb.
    void tab_to_table(Child* form, RichTextBox* rtb);
    void table_to_tab(Child* form, RichTextBox* rtb);
    void text_to_html(Child* form, RichTextBox* rtb);
    void outline_to_html(Child* form, RichTextBox* rtb);
    // Converter kind 0 (table), 1 (text) or 2 (outline) on the current document; another kind
    // converts nothing.
    void convert(int kind);
    // The whole text in the default font and left-aligned again; colours and indents stay.
    void reset_formatting(RichTextBox* rtb);

    // File > Import: an RTF file (or any other, as plain text) at the caret, then converted.
    void import_rtf(const QString& title, int kind);

    // The drag-and-drop mailbox: opened modeless, made when first needed. Drop_Convert puts its
    // content at the caret of the current document and converts it with converter index.
    void open_drag_drop();
    void Drop_Convert(int index);
    DragDrop_Dialog* drag_drop_dialog() const;

private:
    using Converter = void (ConversionsController::*)(Child*, RichTextBox*);
    // Runs the converter of a command word on the current document, if there is one.
    void on_current(Converter converter);

    Host& host_;
    QPointer<DragDrop_Dialog> drag_drop_;
};
