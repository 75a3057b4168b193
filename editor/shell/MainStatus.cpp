#include "Main.h"
#include "documents/Child.h"
#include "platform/KeyboardLocks.h"
#include "platform/RichTextBox.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace {

QString lockText(std::optional<bool> on, const char* name) {
    // Off shows the name greyed out, as a status bar shows a key that is not engaged; unknown
    // shows nothing.
    if (!on) {
        return {};
    }
    return *on ? QString::fromLatin1(name)
               : QStringLiteral("<span style='color: gray'>%1</span>").arg(QLatin1String(name));
}

} // namespace

void Main::build_status_bar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 1; i <= 6; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1_%1").arg(i));
        if (i == 1) {
            panel->setIndent(4);
            bar->addWidget(panel, 1);
        } else {
            panel->setAlignment(Qt::AlignCenter);
            panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("CAPS")) +
                                   12);
            bar->addPermanentWidget(panel);
        }
        panels_ << panel;
    }
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &Main::update_clock_panels);
    clock->start(1000);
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

void Main::update_labels(int refocus) {
    if (Child* doc = current_child()) {
        panels_[0]->setText(QStringLiteral("Line ") + QString::number(doc->linenum));
        panels_[1]->setText(doc->RTB1->overwriteMode() ? QStringLiteral("OVR")
                                                       : QStringLiteral("INS"));
    }
    if (refocus != 0) {
        test_refocus();
    }
}
