/*
 * Builds the Find window and runs one forward search for each click of Find Next or press of
 * Return. find_do() opens the window and sets up the limit range_end, which find_next() uses until
 * a search from the top clears it. The options and the text history come from the base class.
 */
#include "Find_dialog.h"

#include "search/SearchController.h"
#include "search/Specials.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"
#include "textcontrol/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Find_dialog::Find_dialog(Host& host, SearchController& search)
    : SearchDialog(host, QStringLiteral("Find_dialog"), QStringLiteral("Find"),
                   QStringLiteral("Label1")),
      Command1(new QPushButton(QStringLiteral("&Replace"))), search_(search) {
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Combo1, 1, 0);
    grid->addWidget(WholeWord, 2, 0);
    grid->addWidget(MatchCase, 3, 0);
    grid->addWidget(SearchAll, 4, 0);
    grid->addWidget(Label2, 5, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindNext, Command1, Help, Cancel}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // The buttons fill the second column beside all six rows. Command1 was made without a parent;
    // joining the dialog's layout gives it one, and the dialog then deletes it.
    grid->addLayout(buttons, 0, 1, 6, 1);
    setFixedSize(sizeHint());

    connect(FindNext, &QPushButton::clicked, this, &Find_dialog::find_next);
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &Find_dialog::find_next);
    // This window hides first, so that it does not stay open beside the Replace dialog.
    connect(Command1, &QPushButton::clicked, this, [this] {
        hide();
        search_.do_find(true);
    });
}

void Find_dialog::find_do() {
    // A limit left from an earlier opening is cleared before the present selection is looked at.
    range_end = 0;
    take_selection();
    show_dialog();
}

void Find_dialog::find_next() {
    remember(Combo1, last_search);
    RichTextBox* rtb = document_text();
    if (!rtb) {
        return;
    }
    const QString s = Translate_Specials(Combo1->currentText());
    // A line break is one character in the control, so every search steps one position past
    // the selection's start: a selected match is stepped over.
    int start = rtb->selStart() + 1;
    // Searching everything starts at 0, not at 1, or a match on the very first character would be
    // missed. Otherwise a selection that starts at 10 is searched from 11.
    if (opt_search_all != 0) {
        rtb->setSelStart(0);
        range_end = 0;
        start = 0;
    }
    // Zero in range_end means no limit, which find() takes as -1.
    const int end = range_end != 0 ? static_cast<int>(range_end) : -1;
    if (rtb->find(s, start, end, options()) < 0) {
        host_.ui().message(QStringLiteral("Finished Searching Selection"), QStringLiteral("Find"),
                           Ui::Icon::Information, Ui::Buttons::Ok);
    }
}

void Find_dialog::close_dialog() {
    // The text is kept even if it was typed but never searched for.
    last_search = Combo1->currentText();
    SearchDialog::close_dialog();
}
