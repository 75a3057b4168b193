/*
 * Runs the program through a loop that takes one step, lets its events drain and checks the
 * result, ending at the first step with findings or at the limit. The step functions share one
 * contract: return false when nothing can be done now, otherwise announce the action through
 * step() and then perform it. A timer works alongside the loop, because a command that opens a
 * modal dialog does not return until something answers it. Choices come from the one shared random
 * source, so adding, dropping or reordering a draw changes what a given seed replays.
 */
#include "Walk.h"

#include "FixtureFolder.h"
#include "RandomSource.h"
#include "RandomUi.h"
#include "StepLog.h"
#include "WriteWatch.h"
#include "documents/Child.h"
#include "documents/TypingRun.h"
#include "documents/UndoController.h"
#include "services/files/SettingsStore.h"
#include "shell/Main.h"
#include "tags/Palette.h"
#include "tags/PaletteTable.h"
#include "tags/TabStrip.h"
#include "tags/TagsController.h"
#include "textcontrol/RichTextBox.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer keeps freed memory in quarantine (256 MB by default) before reuse, and
// its allocator hands little back to the system: over 187,000 steps (24 minutes) it grew by
// 1 GB, where the plain build grew by 17 MB over as many. The plain build's walk is the one that
// watches memory closely.
constexpr qint64 kAllowance = qint64(3072) << 20;
#else
// Shifting by 20 turns megabytes into bytes, so 128 becomes 134,217,728. The cast comes before the
// shift because 3072 in the other branch gives 3,221,225,472, more than a 32-bit int can hold.
constexpr qint64 kAllowance = qint64(128) << 20;
#endif
// A character of open text costs its window's document and layout, and up to 32 undo
// snapshots.
constexpr qint64 kPerCharacter = 2048;
// Above this the current document is emptied, so that doubling it by copy and paste cannot
// make the walk a measure of the machine's memory.
constexpr int kLongest = 40000;
// Ten documents may stay open; the eleventh makes shrink_step close one at the next step.
constexpr int kMostDocuments = 10;
// Memory is measured now and then, once the program has been used for a while.
constexpr qint64 kMemoryEvery = 250;
constexpr qint64 kMemorySettled = 500;

Invariants::Step kind_of(const QString& command) {
    static const QStringList history = {QStringLiteral("Undo"), QStringLiteral("Redo"),
                                        QStringLiteral("Toolbar1_Undo"),
                                        QStringLiteral("Toolbar1_Redo")};
    return history.contains(command) ? Invariants::Step::Plain : Invariants::Step::Command;
}

} // namespace

// An object without a name goes by its class, so two unnamed buttons of one dialog share an entry
// in controls_ and count once.
QString Walk::name_of(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                     : o->objectName();
}

// Takes its text by value because replace() changes it in place. Escaping newlines and tabs keeps
// a step on one line of the log.
QString Walk::quoted(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\t'), "\\t");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

Walk::Walk(RandomSource& random, StepLog& log, const FixtureFolder& folder, RandomUi& ui,
           WriteWatch& watch)
    : random_(random), log_(log), folder_(folder), ui_(ui), watch_(watch),
      memory_(kAllowance, kPerCharacter), modal_(new QTimer(this)) {
    // The timer starts before the program does, since start_program already runs the event loop
    // and a modal dialog shown there needs an answer. The command list comes after, as it is read
    // from the live menus.
    connect(modal_, &QTimer::timeout, this, &Walk::answer_modal);
    modal_->start(10);
    start_program();
    universe_ = all_commands();
    build_steps();
}

// Ends the program while the walk's own members still exist: the typing clock and the timer's slot
// reach back into this object.
Walk::~Walk() {
    end_program();
}

// The store is made first because Main is constructed with a reference to it. A restart makes both
// anew.
void Walk::start_program() {
    store_ = std::make_unique<SettingsStore>();
    main_ = std::make_unique<Main>(ui_, *store_);
    main_->help_file = QStringLiteral(TAGSMITH_HELP_FILE);
    // The lambda reads typing_clock_ at each call, so the program sees the value the loop has
    // moved it to, not the one at start-up.
    main_->undo_controller().history.typing.clock = [this] { return typing_clock_; };
    main_->show();
    // The result of the wait is dropped on purpose: the walk goes on even when the window does not
    // become active in time.
    main_->activateWindow();
    (void)QTest::qWaitForWindowActive(main_.get());
    settle();
}

void Walk::end_program() {
    // A program that has exited or hidden its window is not closed a second time. Documents are
    // marked unchanged first, unlike in restart_step, which closes with them as they stand.
    if (main_ && !main_->exited() && main_->isVisible()) {
        for (Child* doc : main_->documents()) {
            doc->datachanged = false;
        }
        main_->close();
    }
    // Reverse order of creation: Main was given a reference to the store, so it must go first.
    main_.reset();
    store_.reset();
    settle();
}

// Handling one event may post others, hence three rounds. processEvents leaves deferred deletions
// alone, so they are sent by hand; otherwise objects passed to deleteLater would still be there
// when check() looks.
void Walk::settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Gathers what a user could choose right now. A disabled or hidden submenu hides everything below
// it, whatever the state of its items.
QList<QAction*> Walk::menu_items() const {
    QList<QAction*> items;
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (QMenu* menu = a->menu()) {
                if (a->isEnabled() && a->isVisible()) {
                    // What a menu lists is made as it opens: the window list, say.
                    emit menu->aboutToShow();
                    // The actions are read after the signal, since a handler may have replaced
                    // them.
                    collect(menu->actions());
                }
            } else if (!a->isSeparator() && a->isEnabled() && a->isVisible()) {
                items << a;
            }
        }
    };
    collect(main_->menuBar()->actions());
    return items;
}

// Lists disabled and hidden items as well, because it runs once at the first start, when many
// commands may not be available yet. The strings must equal those the steps put into reached_, for
// example "Category(3)", or a command counts as not reached.
QStringList Walk::all_commands() const {
    QStringList all;
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (QMenu* menu = a->menu()) {
                collect(menu->actions());
            } else if (!a->isSeparator() && !a->property("windowList").toBool()) {
                all << a->objectName();
            }
        }
    };
    collect(main_->menuBar()->actions());
    for (int n = 1; main_->toolbar_button(n); ++n) {
        all << main_->toolbar_button(n)->objectName();
    }
    for (int n = 0; n < PaletteTable::kCount; ++n) {
        all << QStringLiteral("Category(%1)").arg(n);
    }
    // Tabs are listed for the palettes below kCustom. A tab clicked on another palette still
    // enters reached_, but is no part of the total.
    for (int n = 0; n < PaletteTable::kCustom; ++n) {
        for (const PaletteTable::Tab& tab : PaletteTable::tabs(n)) {
            all << QStringLiteral("Palette(%1)/").arg(n) + tab.caption;
        }
    }
    return all;
}

void Walk::build_steps() {
    // The weights add up to 131, so one draw in 131 is a restart and 30 are menu items. The share
    // of steps taken differs, because a refused step is drawn again.
    steps_.add(QStringLiteral("menu"), 30, [this] { return menu_step(); });
    steps_.add(QStringLiteral("toolbar"), 8, [this] { return toolbar_step(); });
    steps_.add(QStringLiteral("palette"), 20, [this] { return palette_step(); });
    steps_.add(QStringLiteral("type"), 20, [this] { return type_step(); });
    steps_.add(QStringLiteral("select"), 10, [this] { return select_step(); });
    steps_.add(QStringLiteral("dialog"), 25, [this] { return dialog_step(); });
    steps_.add(QStringLiteral("window"), 6, [this] { return window_step(); });
    steps_.add(QStringLiteral("right-click"), 5, [this] { return right_click_step(); });
    steps_.add(QStringLiteral("drop"), 4, [this] { return drop_step(); });
    steps_.add(QStringLiteral("palette-close"), 2, [this] { return palette_close_step(); });
    steps_.add(QStringLiteral("restart"), 1, [this] { return restart_step(); });
}

// Must be called before the action, so that a crash or a hang finds the step already in the log.
void Walk::step(const QString& what, Invariants::Step kind) {
    log_.begin(taken_, what);
    kind_ = kind;
}

QStringList Walk::run(qint64 steps, qint64 seconds) {
    QElapsedTimer clock;
    clock.start();
    // A positive step count wins over the time: with 100 steps and 300 seconds the walk ends after
    // 100 steps. The clock is read only between steps.
    while ((steps > 0 && taken_ < steps) || (steps <= 0 && clock.elapsed() < seconds * 1000)) {
        invariants_.before(*main_);
        restart_ = false;
        // Now and then the user pauses long enough to end a run of typing.
        typing_clock_ += random_.chance(30) ? TypingRun::kPause : 50;
        // Shrinking takes precedence over the table, and when it acts no step is drawn.
        if (!shrink_step() && steps_.take_one(random_).isEmpty()) {
            step(QStringLiteral("nothing could be done"), Invariants::Step::Plain);
        }
        settle();
        const QStringList found = check(kind_);
        // Counted after the check, so the step and its findings carry the same number and a
        // failing step is still included in the total.
        ++taken_;
        if (!found.isEmpty()) {
            return found;
        }
        // Restarting waits until the step has been checked. The invariants forget what they noted,
        // since it describes the program that is about to be destroyed.
        if (restart_) {
            end_program();
            invariants_.forget();
            start_program();
        }
        if (taken_ == kMemorySettled) {
            memory_.settle();
        }
    }
    return {};
}

QStringList Walk::check(Invariants::Step kind) {
    QStringList found;
    if (!main_) {
        return {QStringLiteral("the program is gone")};
    }
    // After a step that ended the program, its document state is not compared; writes, warnings,
    // modal windows and memory still are.
    if (!restart_) {
        found << invariants_.after(*main_, kind);
        const QList<Child*> docs = main_->documents();
        if (main_->files_open != docs.size()) {
            found << QStringLiteral("%1 documents are counted open, %2 are")
                         .arg(main_->files_open)
                         .arg(docs.size());
        }
        // The cast gives null for anything but a Child, and null is not in the list, so a foreign
        // form is reported as well.
        if (main_->current_form != main_.get() &&
            !docs.contains(qobject_cast<Child*>(main_->current_form))) {
            found << QStringLiteral("the current form is neither the main window nor a document");
        }
    }
    for (const QString& w : watch_.written()) {
        found << QStringLiteral("written outside the walk's folder: ") + w;
    }
    for (const QString& w : warnings_.take()) {
        found << QStringLiteral("Qt warned: ") + w;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        found << QStringLiteral("a modal window stays open after the step: ") + name_of(modal);
    }
    // Here taken_ still lacks the current step, so measuring happens at 500, 750, 1000 and so on,
    // the first time after run() has called memory_.settle(). The characters of all open documents
    // are summed: 10,000 of them at kPerCharacter stand for 20,480,000 bytes.
    if (taken_ >= kMemorySettled && taken_ % kMemoryEvery == 0 && main_) {
        qint64 characters = 0;
        for (Child* doc : main_->documents()) {
            characters += doc->RTB1->length();
        }
        if (const QString over = memory_.check(characters); !over.isEmpty()) {
            found << over;
        }
    }
    for (const QString& f : std::as_const(found)) {
        log_.note(QStringLiteral("FOUND: ") + f);
    }
    return found;
}

// Fires in whichever event loop is running, including the nested one of a dialog's exec(), which
// is how a waiting command gets its answer. Without a visible modal QDialog the tick goes to
// interrupt().
void Walk::answer_modal() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
        interrupt();
        return;
    }
    QList<QPushButton*> buttons;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->isEnabled()) {
            buttons << b;
        }
    }
    if (buttons.isEmpty() || random_.chance(10)) {
        log_.note(QStringLiteral("modal %1 closed").arg(name_of(dialog)));
        dialog->close();
        return;
    }
    QPushButton* b = buttons.at(random_.below(static_cast<int>(buttons.size())));
    // Names are read and logged before the click, which may destroy the dialog or open another
    // one.
    log_.note(QStringLiteral("modal %1 -> %2").arg(name_of(dialog), name_of(b)));
    controls_.insert(name_of(dialog) + QLatin1Char('/') + name_of(b));
    b->click();
}

bool Walk::menu_step() {
    QList<QAction*> items = menu_items();
    // Exit is left to restart_step, which sets restart_; taken here, the loop would carry on with
    // a program that has ended.
    items.removeIf([](const QAction* a) { return a->objectName() == QLatin1String("Exit"); });
    if (items.isEmpty()) {
        return false;
    }
    QAction* item = items.at(random_.below(static_cast<int>(items.size())));
    const QString name = item->objectName().isEmpty()
                             ? QStringLiteral("window list ") + item->text()
                             : item->objectName();
    step(QStringLiteral("menu ") + name, kind_of(name));
    reached_.insert(name);
    item->trigger();
    return true;
}

bool Walk::toolbar_step() {
    QList<QAction*> buttons;
    for (int n = 1; QAction* b = main_->toolbar_button(n); ++n) {
        if (b->isEnabled()) {
            buttons << b;
        }
    }
    if (buttons.isEmpty()) {
        return false;
    }
    QAction* b = buttons.at(random_.below(static_cast<int>(buttons.size())));
    step(QStringLiteral("toolbar ") + b->objectName(), kind_of(b->objectName()));
    reached_.insert(b->objectName());
    b->trigger();
    return true;
}

bool Walk::palette_step() {
    const int n = random_.below(PaletteTable::kCount);
    Palette* p = main_->tags().palette(n);
    // A missing or hidden palette leads to a click on its category tab. A visible one gets that
    // click now and then too.
    if (!p || !p->isVisible() || random_.chance(10)) {
        // Its category tab, as the user clicks it on the strip at the window's foot.
        TabStrip* categories = main_->tags().TabStrip1;
        step(QStringLiteral("category tab %1").arg(n), Invariants::Step::Command);
        reached_.insert(QStringLiteral("Category(%1)").arg(n));
        QTest::mouseClick(categories, Qt::LeftButton, {}, categories->tabRect(n).center());
        return true;
    }
    TabStrip* strip = p->strip();
    // An empty strip has no tab to draw, so the step is refused before anything is logged.
    if (strip->count() == 0) {
        return false;
    }
    const int i = random_.below(strip->count());
    const QString name = QStringLiteral("Palette(%1)/").arg(n) + strip->tabText(i);
    step(QStringLiteral("palette tab ") + name + QStringLiteral(" ") + quoted(strip->tag(i)),
         Invariants::Step::Command);
    reached_.insert(name);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
    return true;
}

bool Walk::restart_step() {
    if (random_.chance(40)) {
        step(QStringLiteral("menu Exit"), Invariants::Step::Plain);
        reached_.insert(QStringLiteral("Exit"));
        main_->menu_item(QStringLiteral("Exit"))->trigger();
    } else {
        step(QStringLiteral("close the main window"), Invariants::Step::Plain);
        main_->close();
    }
    // The close may be turned down, by a Cancel for instance. Then restart_ stays false and the
    // walk goes on with the same program.
    restart_ = main_->exited() || !main_->isVisible();
    return true;
}

// Keeps the walk within its limits. If a close is turned down, the count is still too high and the
// next step tries again.
bool Walk::shrink_step() {
    const QList<Child*> docs = main_->documents();
    if (docs.size() > kMostDocuments) {
        Child* doc = docs.at(random_.below(static_cast<int>(docs.size())));
        step(QStringLiteral("too many documents: close box of ") + doc->filename,
             Invariants::Step::Command);
        doc->parentWidget()->close();
        return true;
    }
    Child* doc = main_->current_child();
    if (!doc || doc->RTB1->length() < kLongest) {
        return false;
    }
    step(QStringLiteral("too long: select all and type in ") + doc->filename,
         Invariants::Step::Plain);
    doc->RTB1->setFocus();
    doc->RTB1->selectAll();
    // One key typed over the whole selection replaces it, so 40,000 characters shrink to one.
    QTest::keyClicks(doc->RTB1, QStringLiteral("x"));
    return true;
}
