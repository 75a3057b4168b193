/*
 * Builds and runs the widgets that the two search dialogs have in common. The option fields, not
 * the check boxes, hold the state: a click flips the field and the box is set from it, and
 * show_dialog copies the fields to the boxes again. Hello has to be set before the dialog is
 * activated, since event reads it to choose between staying up and hiding. The Close button and a
 * close from the window manager both end in the virtual close_dialog, so an override sees both.
 */
#include "SearchDialog.h"

#include "documents/Child.h"
#include "engine/TextFind.h"
#include "services/dialogs/EscapeKey.h"
#include "services/windows/WindowPlace.h"
#include "shell/Host.h"
#include "textcontrol/RichTextBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

// A selection up to this long is taken as the search text; a longer one limits the search.
constexpr int kLongestSearchText = 14;

// Hands the widget back with its own type, so that the constructor can create and name a member in
// one initializer.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

SearchDialog::SearchDialog(Host& host, const QString& name, const QString& caption,
                           const QString& label)
    : QWidget(host.window(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(QStringLiteral("Search For:"))), Combo1(history_box("Combo1")),
      WholeWord(named(new QCheckBox(QStringLiteral("Match &Whole Word Only")), "WholeWord")),
      MatchCase(named(new QCheckBox(QStringLiteral("Match &Case")), "MatchCase")),
      SearchAll(named(new QCheckBox(QStringLiteral("Search Entire Document")), "SearchAll")),
      Label2(named(new QLabel(QStringLiteral("Note: ^p or ^j = Paragraph, ^t = Tab")), "Label2")),
      FindNext(named(new QPushButton(QStringLiteral("&Find Next")), "FindNext")),
      Help(named(new QPushButton(QStringLiteral("Help")), "Help")),
      Cancel(named(new QPushButton(QStringLiteral("Close")), "Cancel")), host_(host) {
    setObjectName(name);
    setWindowTitle(caption);
    Label1->setObjectName(label);
    Label1->setBuddy(Combo1);
    // Shutdown closes every window; only the user's own close is turned into Close.
    setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<QCheckBox*, qint16*> boxes[] = {
        {WholeWord, &opt_whole_word}, {MatchCase, &opt_match_case}, {SearchAll, &opt_search_all}};
    for (const auto& [box, option] : boxes) {
        // The lambda copies both pointers, since the array is gone when a click comes. Setting the
        // box from code does not emit clicked, so the flip cannot trigger itself.
        connect(box, &QCheckBox::clicked, this, [box = box, option = option] {
            *option = *option != 0 ? 0 : 1;
            box->setChecked(*option != 0);
        });
    }
    connect(Help, &QPushButton::clicked, this, [this] { host_.Help_launch(112); });
    connect(Cancel, &QPushButton::clicked, this, [this] { close_dialog(); });
    EscapeKey::clicks(*this, *Cancel);
}

QComboBox* SearchDialog::history_box(const char* name) {
    auto* box = named(new QComboBox, name);
    box->setEditable(true);
    // The dialog keeps the history itself, newest first.
    box->setInsertPolicy(QComboBox::NoInsert);
    // QLineEdit would otherwise cut the text at 32767 characters.
    box->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    box->setMinimumContentsLength(28);
    return box;
}

int SearchDialog::options() const {
    // opt_search_all has no bit here; a caller that needs it reads the field.
    return (opt_match_case != 0 ? TextFind::MatchCase : 0) |
           (opt_whole_word != 0 ? TextFind::WholeWord : 0);
}

RichTextBox* SearchDialog::document_text() const {
    Child* doc = host_.current_child();
    return doc ? doc->RTB1 : nullptr;
}

void SearchDialog::take_selection() {
    RichTextBox* rtb = document_text();
    if (!rtb) {
        return;
    }
    const int length = rtb->selLength();
    if (length >= 1 && length <= kLongestSearchText) {
        // The text is read before the start is set, because that collapses the selection.
        Combo1->setEditText(rtb->selText());
        rtb->setSelStart(rtb->selStart());
    } else if (length > kLongestSearchText) {
        // A selection of 50 characters from 100 gives 150; one of 14 would have become the search
        // text instead.
        range_end = rtb->selStart() + length;
    }
}

void SearchDialog::show_dialog() {
    WholeWord->setChecked(opt_whole_word != 0);
    MatchCase->setChecked(opt_match_case != 0);
    SearchAll->setChecked(opt_search_all != 0);
    if (!placed_) {
        WindowPlace::place_beside(*this, *host_.window());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    Combo1->setFocus();
}

void SearchDialog::remember(QComboBox* box, QString& last) {
    const QString text = box->currentText();
    // Only the last text is compared, so searching a, b, a lists a twice. An empty box adds
    // nothing at first, as a fresh last equals it.
    if (text != last) {
        last = text;
        box->insertItem(0, text);
        box->setCurrentIndex(0);
    }
}

void SearchDialog::close_dialog() {
    hide();
    hello = false;
    host_.test_refocus();
}

bool SearchDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        if (!hello) {
            hide();
        } else {
            host_.float_a_toolbar(this, true);
        }
    }
    return QWidget::event(e);
}

void SearchDialog::closeEvent(QCloseEvent* e) {
    // The dialog has no close box: a close from the window manager is the Close button, and
    // keeps the dialog. A close from the program (its shutdown) unloads it.
    if (e->spontaneous()) {
        // An accepted close would delete the dialog, because WA_DeleteOnClose is set.
        e->ignore();
        close_dialog();
        return;
    }
    // Once this close is accepted the dialog is deleted, and a QPointer to it turns null.
    QWidget::closeEvent(e);
}
