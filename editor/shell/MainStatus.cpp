#include "Main.h"
#include "documents/Child.h"

#include <QLabel>
#include <QStatusBar>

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
            bar->addPermanentWidget(panel);
        }
        panels_ << panel;
    }
}

void Main::update_labels(int refocus) {
    if (Child* doc = current_child()) {
        panels_[0]->setText(QStringLiteral("Line ") + QString::number(doc->linenum));
    }
    if (refocus != 0) {
        test_refocus();
    }
}
