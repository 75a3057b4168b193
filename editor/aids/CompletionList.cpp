/*
 * Shows completions in a list widget inside the document's viewport and works it through an event
 * filter on the document, which keeps the focus. show() fills and places the list and installs the
 * filter; hide() removes the filter and forgets the document. Keys and clicks both end in take(),
 * which hides the list before it emits chosen.
 */
#include "aids/CompletionList.h"

#include "textcontrol/RichTextBox.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>

namespace {

// Serves both as the greatest number of rows in view and as the step of Page Up and Page Down.
constexpr int kShownItems = 10;

} // namespace

CompletionList::CompletionList(QObject* parent) : QObject(parent) {}

// The viewport may already have deleted the list as its child; the QPointer is then null and the
// delete does nothing.
CompletionList::~CompletionList() {
    hide();
    delete list_;
}

QListWidget* CompletionList::widget() const {
    return list_;
}

bool CompletionList::isShown() const {
    return list_ && text_ && list_->isVisible();
}

void CompletionList::show(RichTextBox& text, const CompletionContext& context,
                          const QStringList& items) {
    // This also holds after hide(), which clears text_, so a fresh showing builds a new widget
    // even in the same document. Only an update while the list is up reuses the old one.
    if (text_ != &text) {
        hide();
        delete list_;
    }
    if (!list_) {
        list_ = new QListWidget(text.viewport());
        list_->setObjectName(QStringLiteral("CompletionList"));
        list_->setFocusPolicy(Qt::NoFocus);
        list_->setUniformItemSizes(true);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(list_, &QListWidget::itemClicked, this,
                [this](const QListWidgetItem* item) { take(item->text()); });
    }
    // The filter goes on once per showing, not at each update, and hide() takes it off again.
    if (text_ != &text) {
        text_ = &text;
        text.installEventFilter(this);
    }
    context_ = context;
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->addItems(items);
    list_->setCurrentRow(0);
    list_->setUpdatesEnabled(true);

    const QFontMetrics fm(text.font());
    // The size hint is -1 for a list without rows, so the font's height is the least a row can
    // have.
    const int rowHeight = std::max(list_->sizeHintForRow(0), fm.height());
    int widest = 0;
    for (const QString& item : items) {
        widest = std::max(widest, fm.horizontalAdvance(item));
    }
    const int frame = 2 * list_->frameWidth();
    const int w = widest + frame + list_->verticalScrollBar()->sizeHint().width() + 8;
    // With 25 items, rows of 18 and a frame of 2 in total, the height is 10 * 18 + 2 = 182;
    // further rows are reached by scrolling.
    const int h = rowHeight * std::min<int>(static_cast<int>(items.size()), kShownItems) + frame;
    // Below the caret's line, or above it where the view has no room below.
    const QRect caret = text.cursorRect();
    const QSize view = text.viewport()->size();
    // In a view 400 high, a caret from 284 to 300 leaves no room for a list of 182 below (482), so
    // it goes to 284 - 182 = 102.
    const int y =
        caret.bottom() + h < view.height() ? caret.bottom() + 1 : std::max(0, caret.top() - h);
    const int x = std::max(0, std::min(caret.left(), view.width() - w));
    list_->setGeometry(x, y, w, h);
    list_->show();
    list_->raise();
}

void CompletionList::hide() {
    if (text_) {
        text_->removeEventFilter(this);
    }
    text_ = nullptr;
    if (list_) {
        list_->hide();
    }
}

bool CompletionList::listKey(int key) const {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Movement stops at the ends and doesn't wrap: Page Down from row 4 of 8 lands on row 7.
void CompletionList::move(int by) {
    const int last = list_->count() - 1;
    list_->setCurrentRow(std::clamp(list_->currentRow() + by, 0, last));
}

// Document and context are copied first, since hide() clears text_ and a receiver that calls
// show() would overwrite context_. An empty item just closes the list.
void CompletionList::take(const QString& item) {
    RichTextBox* text = text_;
    const CompletionContext context = context_;
    hide();
    if (text && !item.isEmpty()) {
        emit chosen(text, context, item);
    }
}

bool CompletionList::eventFilter(QObject* watched, QEvent* e) {
    if (watched != text_ || !isShown()) {
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        hide();
        return false;
    }
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(e);
    // The keypad modifier is ignored so that the keypad's Enter works too. With Shift, Ctrl or Alt
    // held, the key goes on to the text.
    if (!listKey(key->key()) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    // The list's keys are its own while it is up: no shortcut of the window takes them.
    if (e->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt send the key again as an ordinary key press, which the
        // switch below then acts on.
        e->accept();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Up:
        move(-1);
        break;
    case Qt::Key_Down:
        move(1);
        break;
    case Qt::Key_PageUp:
        move(-kShownItems);
        break;
    case Qt::Key_PageDown:
        move(kShownItems);
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default: {
        const QListWidgetItem* item = list_->currentItem();
        take(item ? item->text() : QString());
        break;
    }
    }
    return true;
}
