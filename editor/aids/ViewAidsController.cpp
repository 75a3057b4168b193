#include "aids/ViewAidsController.h"

#include "aids/CompletionContext.h"
#include "aids/CompletionItems.h"
#include "aids/CompletionList.h"
#include "aids/LineNumberGutter.h"
#include "documents/Child.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "textcontrol/RichTextBox.h"
#include "textcontrol/SyntaxColouring.h"

#include <QAction>
#include <QTextBlock>

namespace {

// How far back the completion reads for the tag the caret is in: a tag of more lines than this
// is offered the global attributes only.
constexpr int kContextLines = 8;

bool isStyleSheetPage(const Child& doc) {
    return doc.filename.endsWith(QLatin1StringView(".css"), Qt::CaseInsensitive);
}

} // namespace

ViewAidsController::ViewAidsController(Host& host, QObject* parent)
    : QObject(parent), host_(host), list_(new CompletionList(this)) {
    connect(host_.menu_item(MenuItem::LineNumbers), &QAction::triggered, this,
            [this] { setLineNumbers(!lineNumbers_); });
    connect(host_.menu_item(MenuItem::Completion), &QAction::triggered, this,
            [this] { setCompletion(!completion_); });
    connect(list_, &CompletionList::chosen, this, &ViewAidsController::take);
}

void ViewAidsController::read_settings(const SettingsStore& s) {
    setLineNumbers(s.readBool(QStringLiteral("LineNumbers"), true));
    setCompletion(s.readBool(QStringLiteral("Completion"), true));
}

void ViewAidsController::write_settings(SettingsStore& s) const {
    s.writeBool(QStringLiteral("LineNumbers"), lineNumbers_);
    s.writeBool(QStringLiteral("Completion"), completion_);
}

void ViewAidsController::setLineNumbers(bool on) {
    lineNumbers_ = on;
    host_.menu_item(MenuItem::LineNumbers)->setChecked(on);
    for (Child* doc : host_.documents()) {
        showGutter(*doc->RTB1, on);
    }
}

void ViewAidsController::setCompletion(bool on) {
    completion_ = on;
    host_.menu_item(MenuItem::Completion)->setChecked(on);
    if (!on) {
        list_->hide();
    }
}

void ViewAidsController::showGutter(RichTextBox& text, bool on) {
    auto* gutter = text.findChild<LineNumberGutter*>(QString(), Qt::FindDirectChildrenOnly);
    if (on && !gutter) {
        new LineNumberGutter(text);
    } else if (!on && gutter) {
        gutter->remove();
    }
}

void ViewAidsController::attach(Child& doc) {
    showGutter(*doc.RTB1, lineNumbers_);
    connect(doc.RTB1, &RichTextBox::typed, this, [this, d = &doc](bool changed, bool) {
        if (changed) {
            complete(*d, true);
        }
    });
    connect(doc.RTB1, &QPlainTextEdit::cursorPositionChanged, this, [this, d = &doc] {
        if (list_->text() == d->RTB1) {
            complete(*d, false);
        }
    });
}

void ViewAidsController::complete(Child& doc, bool show) {
    RichTextBox& text = *doc.RTB1;
    const QTextCursor caret = text.textCursor();
    if (!completion_ || caret.hasSelection()) {
        list_->hide();
        return;
    }
    // The lines before the caret's, back to the tag's start at most; a line too long to colour
    // is not read, and where the caret's own line is one, nothing is offered.
    const QTextBlock line = caret.block();
    if (line.length() > SyntaxColouring::kLongLine) {
        list_->hide();
        return;
    }
    const bool css = isStyleSheetPage(doc);
    QTextBlock first = line;
    for (int n = 0; n < kContextLines && first.previous().isValid(); ++n) {
        // A style sheet page's rules start at the left edge: a scan from one reads it right.
        if (css && !first.text().isEmpty() && !first.text()[0].isSpace()) {
            break;
        }
        const QTextBlock before = first.previous();
        if (before.length() > SyntaxColouring::kLongLine) {
            break;
        }
        first = before;
    }
    QString window;
    for (QTextBlock b = first; b != line; b = b.next()) {
        window += b.text() + QLatin1Char('\n');
    }
    window += line.text().left(caret.positionInBlock());
    const std::uint32_t state =
        css ? CompletionContext::cssPage() : text.colouring().stateBefore(first.blockNumber());
    CompletionContext context = CompletionContext::at(window, state);
    const QStringList items = CompletionItems::of(context, host_.markup());
    // A name typed out in full leaves nothing to complete: the next key is the user's.
    if (items.isEmpty() ||
        (items.size() == 1 && items.front().compare(context.prefix, Qt::CaseInsensitive) == 0) ||
        (show ? !CompletionItems::opensOn(context) : !list_->isShown())) {
        list_->hide();
        return;
    }
    list_->show(text, context, items);
}

void ViewAidsController::take(RichTextBox* text, const CompletionContext& context,
                              const QString& item) {
    Child* doc = nullptr;
    for (Child* d : host_.documents()) {
        if (d->RTB1 == text) {
            doc = d;
        }
    }
    if (!doc) {
        return;
    }
    const CompletionItems::Insert insert = CompletionItems::insertion(context.kind, item);
    // One step of the typing it completes: undone with the keys typed before it.
    host_.typing_starts(*doc);
    QTextCursor c = text->textCursor();
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                   static_cast<int>(context.prefix.size()));
    c.insertText(insert.text);
    c.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, insert.caretBack);
    text->setTextCursor(c);
    host_.typing_ended(*doc, true, false);
    // An attribute's value may have its own list.
    if (context.kind == CompletionContext::Kind::Attributes) {
        complete(*doc, true);
    }
}
