#pragma once

#include "Invariants.h"
#include "MemoryBound.h"
#include "QtWarnings.h"
#include "StepTable.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>

class FixtureFolder;
class Main;
class RandomSource;
class RandomUi;
class SettingsStore;
class StepLog;
class WriteWatch;
class QAction;
class QTimer;

// The random walk over the program: each step is a menu item, a toolbar button, a palette's
// tab, typing or a selection in the current document, a control of a dialog that is shown, a
// drop onto the mailbox, a window switched or closed, a right-click, or now and then the end
// of the program and a new start. After each step it checks the invariants.
class Walk : public QObject {
public:
    Walk(RandomSource& random, StepLog& log, const FixtureFolder& folder, RandomUi& ui,
         WriteWatch& watch);
    ~Walk() override;

    // Takes steps until `steps` are taken (when positive) or `seconds` have passed; the
    // findings of the step that broke an invariant, empty when the walk ended well.
    QStringList run(qint64 steps, qint64 seconds);
    qint64 taken() const { return taken_; }
    // Every command of the menus, the toolbar and the palettes, and those reached.
    QStringList commands() const { return universe_; }
    QSet<QString> reached() const { return reached_; }
    // Controls of the dialogs reached, which are not commands of their own.
    qsizetype dialog_controls() const { return controls_.size(); }

private:
    void start_program();
    void end_program();
    void build_steps();
    QStringList all_commands() const;
    QList<QAction*> menu_items() const;
    void settle();
    QStringList check(Invariants::Step kind);
    // Answers a modal dialog that some command is waiting on.
    void answer_modal();
    // Does what a user might while a long operation lets the event loop run: Cancel, close its
    // document, type, Undo, switch documents.
    void interrupt();

    bool menu_step();
    bool toolbar_step();
    bool palette_step();
    bool type_step();
    bool select_step();
    bool dialog_step();
    bool window_step();
    bool right_click_step();
    bool drop_step();
    bool palette_close_step();
    bool restart_step();
    bool shrink_step();
    void step(const QString& what, Invariants::Step kind);
    static QString name_of(const QObject* o);
    // A text typed or dropped, as the step log shows it.
    static QString quoted(QString text);
    // Types text into w key by key, letters outside ASCII too.
    static void type_into(QWidget* w, const QString& text);

    RandomSource& random_;
    StepLog& log_;
    const FixtureFolder& folder_;
    RandomUi& ui_;
    WriteWatch& watch_;
    QtWarnings warnings_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Main> main_;
    // The time the runs of typing see: it moves with the steps, by the walk's own chance, so that
    // where a run of typing ends (and so what Undo takes back) is the same in every replay.
    qint64 typing_clock_ = 0;
    Invariants invariants_;
    MemoryBound memory_;
    StepTable steps_;
    QTimer* modal_;
    QStringList universe_;
    QSet<QString> reached_;
    QSet<QString> controls_;
    qint64 taken_ = 0;
    // What the step under way is, for the checks after it.
    Invariants::Step kind_ = Invariants::Step::Plain;
    bool restart_ = false;
    bool interrupting_ = false;
};
