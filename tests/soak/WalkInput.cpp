/*
 * Plays the user's hands on the widgets, partly through simulated key and mouse events and partly
 * by calling the widgets directly. A step looks for a target, draws what to do with it, logs that
 * and only then acts, because the action may delete the widget or run an event loop of its own.
 * interrupt() is different: the modal timer calls it while another step is still under way, so it
 * adds notes to that step's log entry and leaves its kind alone.
 */
#include "FixtureFolder.h"
#include "RandomSource.h"
#include "StepLog.h"
#include "Walk.h"
#include "conversions/ConversionsController.h"
#include "conversions/DragDrop_Dialog.h"
#include "documents/Child.h"
#include "longrun/PBForm.h"
#include "shell/Main.h"
#include "tags/Palette.h"
#include "tags/PaletteTable.h"
#include "tags/TagsController.h"
#include "textcontrol/RichTextBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUrl>
#include <algorithm>

// The walk's steps of a user at the keyboard and the mouse: typing, selecting, the controls of
// the dialogs shown, the document windows, right-clicks and drops onto the mailbox.

void Walk::type_into(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        // keyClick works out the key code from an ASCII character; other letters need an event
        // built by hand.
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            // A key of a keyboard layout that has the letter: no key code, only its text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            // sendEvent delivers at once and does not take ownership, so events on the stack are
            // fine here.
            QCoreApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &release);
        }
    }
}

bool Walk::type_step() {
    Child* doc = main_->current_child();
    if (!doc) {
        return false;
    }
    static const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Delete, "Delete"}, {Qt::Key_Return, "Return"},
        {Qt::Key_Left, "Left"},           {Qt::Key_Right, "Right"},   {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},           {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"}};
    // The key, the choice to use it and the text are drawn whether or not the key is pressed, so
    // the number of draws made here does not depend on that choice.
    const auto& [key, keyName] = keys[random_.below(std::size(keys))];
    const bool withKey = random_.chance(40);
    const QString text = random_.typed(4);
    step(QStringLiteral("type %1%2 in %3")
             .arg(withKey ? QString::fromLatin1(keyName) + QLatin1Char(' ') : QString(),
                  quoted(text), doc->filename),
         Invariants::Step::Plain);
    RichTextBox* rtb = doc->RTB1;
    rtb->setFocus();
    // The key comes before the text, so it acts on whatever an earlier step left behind: Backspace
    // after a selection deletes the selection.
    if (withKey) {
        QTest::keyClick(rtb, key);
    }
    type_into(rtb, text);
    return true;
}

bool Walk::select_step() {
    Child* doc = main_->current_child();
    if (!doc) {
        return false;
    }
    RichTextBox* rtb = doc->RTB1;
    // The selection cannot run past the end of the text. With 1,000 characters and a start of 900
    // it covers at most 100; with a start of 200 it covers at most 300, or all 800 left when the
    // chance of selecting to the end comes up.
    const int length = rtb->length();
    const int start = random_.between(0, length);
    const int selected =
        random_.chance(10) ? length - start : random_.between(0, std::min(length - start, 300));
    step(QStringLiteral("select %1+%2 in %3").arg(start).arg(selected).arg(doc->filename),
         Invariants::Step::Plain);
    // The start is set first, as the length is counted from it.
    rtb->setSelStart(start);
    rtb->setSelLength(selected);
    return true;
}

// Uses one control of one visible window other than the main one. Palettes are left out because
// they have steps of their own, and menus and tooltips because they are not dialogs.
bool Walk::dialog_step() {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != main_.get() && !qobject_cast<Palette*>(w) &&
            !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip) {
            windows << w;
        }
    }
    if (windows.isEmpty()) {
        return false;
    }
    // The application lists its windows in no lasting order; a replay needs one.
    std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        // The title decides between windows of the same name, such as two of one class without
        // object names.
        return std::pair(name_of(a), a->windowTitle()) < std::pair(name_of(b), b->windowTitle());
    });
    QWidget* window = windows.at(random_.below(static_cast<int>(windows.size())));
    QList<QWidget*> controls;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisible() || !c->isEnabled()) {
            continue;
        }
        // Editable combo boxes and spin boxes hold a line edit of their own. It is skipped so that
        // the box is worked as a whole, through its own branch below.
        const bool inner = qobject_cast<QComboBox*>(c->parentWidget()) ||
                           qobject_cast<QAbstractSpinBox*>(c->parentWidget());
        if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
            qobject_cast<QSpinBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
            (qobject_cast<QLineEdit*>(c) && !inner)) {
            controls << c;
        }
    }
    if (controls.isEmpty()) {
        return false;
    }
    QWidget* c = controls.at(random_.below(static_cast<int>(controls.size())));
    const QString name = name_of(window) + QLatin1Char('/') + name_of(c);
    controls_.insert(name);
    // Drawn before the kind of control is known, so a click on a button uses up these draws as
    // well.
    const QString typed =
        random_.chance(40) ? QString::number(random_.between(0, 120)) : random_.typed(3);
    if (auto* button = qobject_cast<QAbstractButton*>(c)) {
        // Counts as a Command, unlike the other controls here, since a button may set off anything
        // the dialog offers.
        step(QStringLiteral("click ") + name, Invariants::Step::Command);
        button->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
        if (combo->isEditable()) {
            step(QStringLiteral("type into ") + name + QLatin1Char(' ') + quoted(typed),
                 Invariants::Step::Plain);
            combo->lineEdit()->clear();
            type_into(combo->lineEdit(), typed);
        } else {
            const int i = random_.below(combo->count());
            step(QStringLiteral("choose %1 in %2").arg(i).arg(name), Invariants::Step::Plain);
            combo->setCurrentIndex(i);
        }
    } else if (auto* spin = qobject_cast<QSpinBox*>(c)) {
        // The upper end is cut to 500: a box that runs from 1 to 9999 gets values from 1 to 500.
        const int v = random_.between(spin->minimum(), std::min(spin->maximum(), 500));
        step(QStringLiteral("set %1 to %2").arg(name).arg(v), Invariants::Step::Plain);
        spin->setValue(v);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(c)) {
        QAbstractItemModel* model = view->model();
        // An empty list is refused before step() is called, so the log gets no entry and the table
        // can draw another step.
        if (!model || model->rowCount(view->rootIndex()) == 0) {
            return false;
        }
        const int row = random_.below(model->rowCount(view->rootIndex()));
        step(QStringLiteral("pick row %1 of %2").arg(row).arg(name), Invariants::Step::Plain);
        view->setCurrentIndex(model->index(row, 0, view->rootIndex()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        step(QStringLiteral("type into ") + name + QLatin1Char(' ') + quoted(typed),
             Invariants::Step::Plain);
        // Clearing bypasses the keyboard, but the new text arrives key by key, so a validator or
        // key handler of the box sees each character.
        edit->clear();
        type_into(edit, typed);
    }
    return true;
}

bool Walk::window_step() {
    const QList<QMdiSubWindow*> subs = main_->mdi()->subWindowList();
    if (subs.isEmpty()) {
        return false;
    }
    QMdiSubWindow* sub = subs.at(random_.below(static_cast<int>(subs.size())));
    // Read before acting, because closing may destroy the window.
    const QString name = sub->windowTitle();
    // Cases 3 and 4 both fall to the default, so two draws in five switch windows and one in five
    // closes one.
    switch (random_.below(5)) {
    case 0:
        step(QStringLiteral("close box of ") + name, Invariants::Step::Command);
        sub->close();
        break;
    case 1:
        step(QStringLiteral("minimise ") + name, Invariants::Step::Plain);
        sub->showMinimized();
        break;
    case 2:
        step(QStringLiteral("maximise ") + name, Invariants::Step::Plain);
        sub->showMaximized();
        break;
    default:
        step(QStringLiteral("activate ") + name, Invariants::Step::Plain);
        main_->mdi()->setActiveSubWindow(sub);
        break;
    }
    return true;
}

bool Walk::right_click_step() {
    Child* doc = main_->current_child();
    if (!doc) {
        return false;
    }
    // A scroll area receives its mouse events on the viewport, so the click goes there and the
    // position is relative to it.
    QWidget* viewport = doc->RTB1->viewport();
    // The lower bound of 1 keeps the range valid when the window has been squeezed to no width or
    // height; the position is then 0.
    const QPoint at(random_.below(std::max(1, viewport->width())),
                    random_.below(std::max(1, viewport->height())));
    step(QStringLiteral("right-click in %1 at %2,%3").arg(doc->filename).arg(at.x()).arg(at.y()),
         Invariants::Step::Command);
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    return true;
}

// Acts out a drag from another program without a real one: it builds the data, then sends the
// enter and drop events itself.
bool Walk::drop_step() {
    DragDrop_Dialog* mailbox = main_->conversions().drag_drop_dialog();
    if (!mailbox || !mailbox->isVisible()) {
        return false;
    }
    auto* data = new QMimeData;
    QString what;
    switch (random_.below(4)) {
    case 0:
        what = QStringLiteral("text");
        data->setText(QStringLiteral("one\ttwo\n\tthree ") + random_.typed(3));
        break;
    case 1:
        what = QStringLiteral("HTML");
        data->setHtml(QStringLiteral("<p><b>bold</b> ") + random_.typed(2) +
                      QStringLiteral("</p><ul><li>item</li></ul>"));
        break;
    case 2:
        what = QStringLiteral("RTF");
        data->setData(QStringLiteral("text/rtf"),
                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b one}\\tab two\\par}");
        break;
    default: {
        // Files come from the walk's folder only, so nothing outside it is handed to the program.
        const QString file = random_.pick(folder_.files());
        what = QStringLiteral("file ") + file;
        data->setUrls({QUrl::fromLocalFile(file)});
        break;
    }
    }
    step(QStringLiteral("drop ") + what + QStringLiteral(" on the mailbox"),
         Invariants::Step::Plain);
    QWidget* target = mailbox->DocDrop;
    // As in a real drag, the target is first asked whether it takes the data, and the drop follows
    // only if it accepts.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (enter.isAccepted()) {
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    }
    // No drag object owns the data, and the events merely point to it. It is freed once both have
    // been handled, which holds even if the drop ran an event loop meanwhile.
    delete data;
    return true;
}

// The way back for a closed palette is palette_step, which clicks the category tab of one that is
// not visible.
bool Walk::palette_close_step() {
    QList<Palette*> shown_palettes;
    for (int n = 0; n < PaletteTable::kCount; ++n) {
        if (Palette* p = main_->tags().palette(n); p && p->isVisible()) {
            shown_palettes << p;
        }
    }
    if (shown_palettes.isEmpty()) {
        return false;
    }
    Palette* p = shown_palettes.at(random_.below(static_cast<int>(shown_palettes.size())));
    step(QStringLiteral("close palette ") + p->windowTitle(), Invariants::Step::Plain);
    p->close();
    return true;
}

void Walk::interrupt() {
    // A long operation lets the event loop run, and the user may do anything meanwhile.
    PBForm* progress = nullptr;
    // The progress window is the sign that a long operation is running. Without one the function
    // returns before drawing a random number, so idle ticks of the timer leave the sequence of
    // draws untouched.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<PBForm*>(w); p && p->isVisible()) {
            progress = p;
        }
    }
    if (!progress || interrupting_ || !random_.chance(30)) {
        return;
    }
    // Typing, closing or Undo may run the event loop again, and the timer would then call this
    // function inside itself. The flag makes such a call return at once.
    interrupting_ = true;
    Child* doc = main_->current_child();
    // With no document only cases 0 and 1 can be drawn, and neither touches doc. With one, all six
    // are possible.
    switch (random_.below(doc ? 6 : 2)) {
    case 0:
        log_.note(QStringLiteral("meanwhile: Cancel"));
        progress->Cancel->click();
        break;
    case 1:
        log_.note(QStringLiteral("meanwhile: the progress window's close box"));
        progress->close();
        break;
    case 2:
        log_.note(QStringLiteral("meanwhile: close box of ") + doc->filename);
        doc->parentWidget()->close();
        break;
    case 3:
        log_.note(QStringLiteral("meanwhile: type in ") + doc->filename);
        // The invariants are told before the change, here and for Undo, that this document was
        // worked on outside the step under way.
        invariants_.worked_on(doc);
        doc->RTB1->setFocus();
        type_into(doc->RTB1, random_.typed(2));
        break;
    case 4:
        log_.note(QStringLiteral("meanwhile: Undo"));
        invariants_.worked_on(doc);
        main_->menu_item(QStringLiteral("Undo"))->trigger();
        break;
    default: {
        const QList<QMdiSubWindow*> subs = main_->mdi()->subWindowList();
        // This case needs a current document, so the list has at least one window to draw from.
        QMdiSubWindow* sub = subs.at(random_.below(static_cast<int>(subs.size())));
        log_.note(QStringLiteral("meanwhile: activate ") + sub->windowTitle());
        main_->mdi()->setActiveSubWindow(sub);
        break;
    }
    }
    // Every case leaves by break, not return, so the flag is always cleared here; left set, it
    // would prevent all later interruptions.
    interrupting_ = false;
}
