/*
 * Builds the mailbox window and carries dropped content from the drag events to a conversion. A
 * drop caught by the event filter is read by DropReader, shown in DocDrop and appended to
 * content_. A Convert button then hands control to the controller, which fetches the runs through
 * take_content and so empties the mailbox. The conversion gets content_, while DocDrop is its
 * display, so the two are filled and cleared together. hello has to be set before the window is
 * activated, because an activation without it hides the window again.
 */
#include "DragDrop_Dialog.h"

#include "ConversionsController.h"
#include "DropReader.h"
#include "MailboxPicture.h"
#include "services/dialogs/EscapeKey.h"
#include "services/dialogs/Ui.h"
#include "services/windows/Twips.h"
#include "shell/Host.h"
#include "textcontrol/RichEdit.h"
#include "textcontrol/RichTextBox.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kInstructions[] = {"1. Select the desired insertion",
                                     "     point in your document.",
                                     "",
                                     "2. Drag a selection from",
                                     "     another application or a",
                                     "     file from Explorer.",
                                     "",
                                     "3. Drop it onto the mailbox.",
                                     "",
                                     "4. Press the desired 'Convert' button."};

// Hands the widget back with its own type, so that creating, naming and storing it fit into one
// member initializer.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// The doubled ampersand in the first frame's title shows as a single one; one alone would mark the
// next character as a shortcut.
DragDrop_Dialog::DragDrop_Dialog(Host& host, ConversionsController& conversions)
    : QWidget(host.window(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Frame1(named(new QGroupBox(QStringLiteral("Drag && Drop \"Mailbox\"")), "Frame1")),
      Frame2(named(new QGroupBox(QStringLiteral("Drop Selection Here")), "Frame2")),
      DocDrop(named(new RichTextBox, "DocDrop")), DocPic(named(new QLabel, "DocPic")),
      Label1(named(new QLabel, "Label1")),
      C_Table(named(new QPushButton(QStringLiteral("Convert to Table")), "C_Table")),
      C_Text(named(new QPushButton(QStringLiteral("Convert to Text")), "C_Text")),
      C_Outline(named(new QPushButton(QStringLiteral("Convert to Outline")), "C_Outline")),
      help(named(new QPushButton(QStringLiteral("Help")), "help")),
      Close(named(new QPushButton(QStringLiteral("Close")), "Close")), host_(host),
      conversions_(conversions) {
    setObjectName(QStringLiteral("DragDrop_Dialog"));
    setWindowTitle(QStringLiteral("Tagsmith Post Office"));
    piclist.insert(QStringLiteral("i1"), MailboxPicture::draw(false));
    piclist.insert(QStringLiteral("i2"), MailboxPicture::draw(true));

    // The drop box takes no typing: what it holds is what was dropped.
    DocDrop->setReadOnly(true);
    DocDrop->setFixedSize(Twips::toPixelsX(1212), Twips::toPixelsY(372));
    DocDrop->setAcceptDrops(true);
    // Drag events over a scrolling control arrive at its viewport, so the viewport needs the same
    // acceptance and the same filter as the control.
    DocDrop->viewport()->setAcceptDrops(true);
    DocDrop->installEventFilter(this);
    DocDrop->viewport()->installEventFilter(this);
    // The label keeps the size of the empty picture when show_picture switches to the other one.
    DocPic->setFixedSize(piclist.value(QStringLiteral("i1")).size());

    // The widgets were made without a parent. A layout installed on a widget makes them that
    // widget's children, which are deleted with it; the buttons get their parent when outer takes
    // in their layout.
    auto* drop = new QHBoxLayout(Frame2);
    drop->addWidget(DocDrop);
    drop->addWidget(DocPic);
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(Frame2);
    inner->addWidget(Label1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {C_Table, C_Text, C_Outline, help, Close}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(buttons);

    // The load step.
    QStringList lines;
    for (const char* line : kInstructions) {
        lines << QString::fromLatin1(line);
    }
    Label1->setText(lines.join(QLatin1Char('\n')));
    DocDrop->setText(QString());
    show_picture(QStringLiteral("i1"));
    hello = false;
    // Comes after the instructions are set, since the label's text counts towards the size hint
    // that is fixed here.
    setFixedSize(sizeHint());

    // These numbers are the kinds that ConversionsController::convert switches on, so both places
    // have to change together.
    connect(C_Table, &QPushButton::clicked, this, [this] { drop_process(0); });
    connect(C_Text, &QPushButton::clicked, this, [this] { drop_process(1); });
    connect(C_Outline, &QPushButton::clicked, this, [this] { drop_process(2); });
    connect(help, &QPushButton::clicked, this, [this] { host_.Help_launch(108); });
    connect(Close, &QPushButton::clicked, this, &DragDrop_Dialog::close_mailbox);
    EscapeKey::clicks(*this, *Close);
}

void DragDrop_Dialog::show_picture(const QString& key) {
    picture_ = key;
    DocPic->setPixmap(piclist.value(key));
}

void DragDrop_Dialog::show_state() {
    show_picture(holds_text() ? QStringLiteral("i2") : QStringLiteral("i1"));
}

// Runs with empty text do not count: after a drop of an empty text the list can have one run, yet
// the picture stays "i1" and Drop_Convert returns at once.
bool DragDrop_Dialog::holds_text() const {
    return std::any_of(content_.cbegin(), content_.cend(),
                       [](const FormattedRun& r) { return !r.text.isEmpty(); });
}

// The swap leaves content_ empty, so pressing Convert again finds nothing to insert a second time.
FormattedText DragDrop_Dialog::take_content() {
    FormattedText taken;
    taken.swap(content_);
    DocDrop->setText(QString());
    return taken;
}

// Unreadable files do not stop the drop: they are reported, and the text of the others is still
// taken in.
void DragDrop_Dialog::accept_drop(const QMimeData& mime) {
    DropReader::Result r = DropReader::read(mime);
    if (!r.errors.isEmpty()) {
        host_.ui().message(QStringLiteral("These files could not be read:\n") +
                               r.errors.join(QLatin1Char('\n')),
                           windowTitle(), Ui::Icon::Warning, Ui::Buttons::Ok);
    }
    // A second drop before converting joins the first.
    DocDrop->setSelStart(DocDrop->length());
    // The display is filled first, because the next statement moves the runs out of r.text.
    RichEdit::insert(*DocDrop, r.text);
    content_.insert(content_.end(), std::make_move_iterator(r.text.begin()),
                    std::make_move_iterator(r.text.end()));
    // During a conversion the picture is left to drop_process, whose show_state afterwards also
    // counts what this drop added.
    if (!converting) {
        show_state();
    }
    host_.float_a_toolbar(this, true);
}

// Drop_Convert may return without taking the content, for example while another long run is going
// on. The picture is therefore worked out from content_ afterwards and not simply set to empty.
void DragDrop_Dialog::drop_process(int index) {
    converting = true;
    conversions_.Drop_Convert(index);
    converting = false;
    show_state();
    host_.float_a_toolbar(this, true);
}

// hello is cleared before hiding, so that a later activation not made by the opening command hides
// the window again.
void DragDrop_Dialog::close_mailbox() {
    hello = false;
    hide();
    host_.test_refocus();
}

bool DragDrop_Dialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        converting = false;
        if (!hello) {
            hide();
        } else {
            host_.float_a_toolbar(this, true);
            show_state();
        }
    }
    return QWidget::event(e);
}

bool DragDrop_Dialog::eventFilter(QObject* watched, QEvent* e) {
    // The drop box takes the drop itself, in every form the mailbox knows, rather than as the
    // text control would (plain text only, and not while read-only).
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The cast holds for all three events, as Qt derives the drag enter and drag move events
        // from QDropEvent.
        auto* d = static_cast<QDropEvent*>(e);
        if (DropReader::accepts(*d->mimeData())) {
            d->acceptProposedAction();
        } else {
            d->ignore();
        }
        // Returning true keeps the event from the text control, also when the data was refused.
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (DropReader::accepts(*d->mimeData())) {
            d->acceptProposedAction();
            accept_drop(*d->mimeData());
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, e);
    }
}

// spontaneous() is true for a close coming from the window system and false for one the program
// makes itself, which goes on to the base class.
void DragDrop_Dialog::closeEvent(QCloseEvent* e) {
    // The close box is Close, and keeps the window; the program's shutdown unloads it.
    if (e->spontaneous()) {
        e->ignore();
        close_mailbox();
        return;
    }
    QWidget::closeEvent(e);
}
