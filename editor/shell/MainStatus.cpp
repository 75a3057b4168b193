/*
 * Builds the status bar, keeps its texts current and moves the caret to a line the user asks for.
 * The texts come by two paths: a timer refreshes the key locks, time and date, while update_labels
 * takes line, typing mode and column from the current document. Both paths index panels_, which
 * build_status_bar fills, so that has to run first.
 */
#include "Main.h"
#include "documents/Child.h"
#include "services/desktop/KeyboardLocks.h"
#include "services/dialogs/Ui.h"
#include "textcontrol/RichTextBox.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

namespace {

QString lockText(std::optional<bool> on, const char* name) {
    // Off shows the name greyed out, as a status bar shows a key that is not engaged; unknown
    // shows nothing.
    if (!on) {
        return {};
    }
    // QLabel recognises the span as rich text by itself, so the grey needs no text format set on
    // the panel.
    return *on ? QString::fromLatin1(name)
               : QStringLiteral("<span style='color: gray'>%1</span>").arg(QLatin1String(name));
}

} // namespace

void Main::build_status_bar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 7, after the six of the classic status bar, shows the caret's column.
    for (int i = 1; i <= 7; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1_%1").arg(i));
        if (i == 1) {
            panel->setIndent(4);
            bar->addWidget(panel, 1);
        } else {
            panel->setAlignment(Qt::AlignCenter);
            // Measured from a sample text, so that a panel keeps its width when its text empties
            // or changes.
            panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(
                                       QString::fromLatin1(i == 7 ? "Col 0000" : "CAPS")) +
                                   12);
            bar->addPermanentWidget(panel);
        }
        panels_ << panel;
    }
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &Main::update_clock_panels);
    clock->start(1000);
    // The timer first fires after a second; this fills the panels until then.
    update_clock_panels();
}

void Main::update_clock_panels() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    panels_[2]->setText(lockText(KeyboardLocks::numLock(), "NUM"));
    panels_[3]->setText(lockText(KeyboardLocks::capsLock(), "CAPS"));
    panels_[4]->setText(locale.toString(now.time(), QLocale::ShortFormat));
    panels_[5]->setText(locale.toString(now.date(), QLocale::ShortFormat));
}

// Without a current document the three panels keep their last text, but a nonzero refocus still
// takes effect.
void Main::update_labels(int refocus) {
    if (Child* doc = current_child()) {
        panels_[0]->setText(QStringLiteral("Line ") + QString::number(doc->linenum));
        panels_[1]->setText(doc->RTB1->overwriteMode() ? QStringLiteral("OVR")
                                                       : QStringLiteral("INS"));
        // Characters from the line's start to the caret, a tab counting as one.
        panels_[6]->setText(QStringLiteral("Col ") +
                            QString::number(doc->RTB1->textCursor().positionInBlock() + 1));
    }
    if (refocus != 0) {
        test_refocus();
    }
}

void Main::go_to_line() {
    Child* doc = current_child();
    if (!doc) {
        return;
    }
    RichTextBox* rtb = doc->RTB1;
    const int lines = rtb->document()->blockCount();
    const int current = rtb->textCursor().blockNumber() + 1;
    const std::optional<int> line =
        ui_.askNumber(QStringLiteral("Line number (1 - %1):").arg(lines),
                      QStringLiteral("Go to Line"), current, 1, lines);
    if (line) {
        // Blocks count from 0 and the user's lines from 1: an answer of 3 finds block 2, whose
        // position is its first character.
        rtb->setSelStart(rtb->document()->findBlockByNumber(*line - 1).position());
        rtb->ensureCursorVisible();
    }
    test_refocus();
}
