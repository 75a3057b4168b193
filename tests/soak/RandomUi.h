#pragma once

#include "support/ScriptedUi.h"

class FixtureFolder;
class RandomSource;
class StepLog;

// The scripted Ui answering every question at random, as a user clicking about would: any of
// the message box's buttons, a file of the walk's folder or Cancel, a colour, a font, a print
// into a file of the walk's folder, any item of a pop-up menu, a number in or out of range, a line
// of text as offered, typed anew or empty.
// Each question and its answer go into the step log.
class RandomUi : public ScriptedUi {
public:
    RandomUi(RandomSource& random, StepLog& log, const FixtureFolder& folder);

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> openFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFile(const FileRequest& request) override;
    std::optional<QFont> chooseFont(const QFont& preset) override;
    std::optional<QColor> chooseColor() override;
    bool choosePrinter(QPrinter& printer, bool selection) override;
    QAction* popupMenu(QMenu& menu) override;
    std::optional<int> askNumber(const QString& text, const QString& title, int value, int lowest,
                                 int highest) override;
    std::optional<QString> askText(const QString& text, const QString& title,
                                   const QString& value) override;

    // Questions asked since the walk began.
    qint64 questions() const { return questions_; }

private:
    // The record of questions is the test's, and a walk asks without end.
    void forget();

    RandomSource& random_;
    StepLog& log_;
    const FixtureFolder& folder_;
    qint64 questions_ = 0;
};
