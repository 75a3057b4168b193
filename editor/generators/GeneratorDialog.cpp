/*
 * Builds the frame, grid and button row that the generator dialogs fill. A derived class adds its
 * controls through field() and button(), then calls finish() once to size and centre the window.
 */
#include "GeneratorDialog.h"

#include "shell/Host.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Widget is zero, so without a close box it adds no flag.
GeneratorDialog::GeneratorDialog(Host& host, const char* name, const QString& caption,
                                 bool closeBox)
    : QDialog(host.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 (closeBox ? Qt::WindowCloseButtonHint : Qt::Widget)),
      host_(host), values(new QGridLayout), buttons_(new QHBoxLayout) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(false);
    auto* frame = named(new QGroupBox(QStringLiteral("Values")), "Frame1");
    frame->setLayout(values);
    auto* layout = new QVBoxLayout(this);
    // The window keeps following the layout's size hint, so it shrinks or grows when a dialog
    // hides or shows a row.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addLayout(buttons_);
}

QLabel* GeneratorDialog::field(int row, const char* label, QWidget* box, int span) {
    auto* l = new QLabel(QString::fromLatin1(label));
    l->setBuddy(box);
    values->addWidget(l, row, 0);
    values->addWidget(box, row, 1, 1, span);
    return l;
}

QPushButton* GeneratorDialog::button(const char* name, const char* caption) {
    auto* b = named(new QPushButton(QString::fromLatin1(caption)), name);
    // Enter in a box means OK, not the button that last had the focus.
    b->setAutoDefault(false);
    buttons_->addWidget(b);
    return b;
}

void GeneratorDialog::finish() {
    adjustSize();
    // For a main window centred on (500, 400), a 200 by 100 dialog has its middle at (99, 49) and
    // moves to (401, 351).
    move(host_.window()->geometry().center() - rect().center());
}
