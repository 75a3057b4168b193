/*
 * Asks how chosen components are to be copied and leaves the answer in the shared
 * GeneratorsController rather than in the dialog's result code. Each mode button stores its index
 * plus one in dialog_resp and then accepts; the other ways out go through reject(), which stores
 * -1. The caller therefore reads dialog_resp once the dialog has closed.
 */
#include "autocopy_dialog.h"

#include "generators/GeneratorsController.h"
#include "shell/Host.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The button starts without a parent; adding it to the dialog's grid gives it one, and with that
// an owner.
QPushButton* button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Enter must not pick a mode the user did not click.
    b->setAutoDefault(false);
    return b;
}

} // namespace

autocopy_dialog::autocopy_dialog(Host& host, GeneratorsController& generators,
                                 const QString& pathname)
    : QDialog(host.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      message(new QLabel), Help(button(QStringLiteral("Help"), QStringLiteral("Help"))),
      Cancel(button(QStringLiteral("Cancel"), QStringLiteral("Cancel"))), host_(host),
      generators_(generators) {
    setObjectName(QStringLiteral("autocopy_dialog"));
    setWindowTitle(QStringLiteral("Auto Copy Mode"));
    setModal(true);
    message->setObjectName(QStringLiteral("message"));
    message->setText(QStringLiteral("It is good practice to save all the components of your\n"
                                    "work together in the same folder. This allows you to\n"
                                    "transfer your work to your Internet Service Provider\n"
                                    "without having to change any of your entries. Do you\n"
                                    "want to automatically copy your component choices to\n"
                                    "your working directory (") +
                     pathname + QStringLiteral(")?"));
    // Listed in the order of the modes, since the index becomes the answer: "Never" at index 3 is
    // stored as 4. The places in the grid below are independent of this order.
    const QString captions[] = {QStringLiteral("Always"), QStringLiteral("Yes for This File"),
                                QStringLiteral("No for This File"), QStringLiteral("Never")};
    for (int i = 0; i < 4; ++i) {
        choice.at(static_cast<size_t>(i)) =
            button(QStringLiteral("choice(%1)").arg(i), captions[i]);
        // i is captured by value because the loop is over when the click comes. The answer is
        // stored before accept(), so it is in place when the dialog reports that it finished.
        connect(choice.at(static_cast<size_t>(i)), &QPushButton::clicked, this, [this, i] {
            generators_.dialog_resp = static_cast<qint16>(i + 1);
            accept();
        });
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(message, 0, 0, 1, 2);
    grid->addWidget(choice[0], 1, 0);
    grid->addWidget(choice[3], 1, 1);
    grid->addWidget(choice[1], 2, 0);
    grid->addWidget(choice[2], 2, 1);
    grid->addWidget(Help, 3, 0);
    grid->addWidget(Cancel, 3, 1);
    // Ties the dialog to its size hint: a long folder name widens it, and the user cannot resize
    // it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Help, &QPushButton::clicked, this, [this] { host_.Help_launch(143); });
    connect(Cancel, &QPushButton::clicked, this, &autocopy_dialog::reject);
}

// Qt sends Escape and the close box through this virtual method too, so one override covers them
// and the Cancel button. The answer is set before the base class ends the dialog.
void autocopy_dialog::reject() {
    generators_.dialog_resp = -1;
    QDialog::reject();
}
