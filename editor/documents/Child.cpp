#include "Child.h"

#include "services/dialogs/Ui.h"
#include "services/windows/Twips.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "textcontrol/RichTextBox.h"
#include "textcontrol/SyntaxColouring.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>

Child::Child(Host& host, qint16 documentnum)
    : RTB1(new RichTextBox(this)), Label1(new QLabel(QStringLiteral("Processing ..."), this)),
      host_(host) {
    setObjectName(QStringLiteral("Child"));
    RTB1->setObjectName(QStringLiteral("RTB1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips::toPixelsX(360), Twips::toPixelsY(360), Twips::toPixelsX(2052),
                        Twips::toPixelsY(252));
    Label1->lower();

    // Counted among the open documents when it joins the workspace (Host::addDocument).
    host_.setCurrentDocument(this);
    noname = true;
    suppress_changes = false;
    filename = QStringLiteral("document") + QString::number(documentnum);
    pathname.clear();
    setWindowTitle(filename);
    RTB1->setFont(host_.defaultFont());
    RTB1->colouring().setEnabled(host_.syntaxColouring());
    notified_about_autocopy = false;
    autocopy = 0;
    datachanged = false;

    connect(RTB1, &QPlainTextEdit::textChanged, this, &Child::text_changed);
    connect(RTB1, &RichTextBox::selChange, this, &Child::selection_changed);
    connect(RTB1, &RichTextBox::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                // Only a release over the text counts.
                if (Twips::testxy(Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()),
                                  RTB1->viewport())) {
                    host_.process_rightclick(button);
                }
            });
    connect(RTB1, &RichTextBox::middleClick, this, [this](int pos) {
        if (unloaded_) {
            return;
        }
        host_.setCurrentDocument(this);
        host_.do_paste_selection(pos);
    });
    connect(RTB1, &RichTextBox::aboutToType, this, [this] { host_.typing_starts(*this); });
    connect(RTB1, &RichTextBox::typed, this, [this](bool changed, bool lineBreak) {
        host_.typing_ended(*this, changed, lineBreak);
    });
    connect(RTB1, &RichTextBox::clipboardKey, this, [this](QKeySequence::StandardKey key) {
        host_.setCurrentDocument(this);
        const QLatin1StringView item = key == QKeySequence::Cut    ? MenuItem::Cut
                                       : key == QKeySequence::Copy ? MenuItem::Copy
                                                                   : MenuItem::Paste;
        host_.menu_item(item)->trigger();
    });
    connect(RTB1, &RichTextBox::gotFocus, this, [this] {
        // A window on its way out (closed while a conversion ran in it) may still be handed the
        // focus back: it must not become the current document again.
        if (unloaded_) {
            return;
        }
        host_.setCurrentDocument(this);
        host_.bringPalettesBack();
    });
}

QSize Child::sizeHint() const {
    return {Twips::toPixelsX(7956), Twips::toPixelsY(3576)};
}

void Child::layout_text() {
    const int w = Twips::fromPixelsX(width()) - 8;
    const int h = Twips::fromPixelsY(height()) - 8;
    RTB1->move(Twips::toPixelsX(4), Twips::toPixelsY(4));
    RTB1->resize(w >= 0 ? Twips::toPixelsX(w) : RTB1->width(),
                 h >= 0 ? Twips::toPixelsY(h) : RTB1->height());
    if (w - 500 >= 0) {
        RTB1->setRightMargin(w - 500);
    }
    RTB1->update();
}

void Child::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layout_text();
}

void Child::on_activate() {
    if (unloaded_) {
        return;
    }
    host_.setCurrentDocument(this);
    layout_text();
    // Undo and Redo offer what this document can take back.
    host_.set_undo_buttons();
    host_.do_status(1);
    selection_changed();
}

void Child::selection_changed() {
    if (suppress_changes) {
        return;
    }
    // The line of the caret itself: a break is one character here, so the position just after
    // the caret would already be on the next line at the end of a line or on an empty one.
    linenum = 1 + RTB1->lineFromChar(RTB1->selStart());
    host_.update_labels(0);
}

void Child::text_changed() {
    if (restoring_) {
        return;
    }
    // Not while a conversion rewrites the text unseen: it marks the change itself at its end.
    if (!suppress_changes && !datachanged) {
        note_unchanged();
    }
    text_state_ = ++states_made_;
    if (suppress_changes) {
        return;
    }
    datachanged = true;
    host_.do_status(0);
}

void Child::note_unchanged() {
    saved_state_ = text_state_;
}

void Child::file_written_elsewhere(const QString& written) {
    if (RTB1->fileText() == written) {
        saved_state_ = text_state_;
        return;
    }
    // A state no text is ever given.
    saved_state_ = ~quint64{0};
    if (!datachanged) {
        datachanged = true;
        if (host_.current_child() == this) {
            host_.do_status(0);
        } else {
            set_caption(filename + QStringLiteral(" (Changed)"));
            oldchanged = true;
        }
    }
}

void Child::set_caption(const QString& caption) {
    setWindowTitle(caption);
    if (QWidget* frame = parentWidget()) {
        // Set afresh even when it reads the same, so that the main window's title follows.
        frame->setWindowTitle(QString());
        frame->setWindowTitle(caption);
    }
}

void Child::restore_text(const QString& text, const QString& current, quint64 state) {
    if (!suppress_changes && !datachanged) {
        note_unchanged();
    }
    restoring_ = true;
    RTB1->restoreFileText(text, current);
    restoring_ = false;
    text_state_ = state;
    if (!suppress_changes) {
        datachanged = text_state_ != saved_state_;
        host_.do_status(0);
    }
}

bool Child::query_close() {
    if (!datachanged) {
        return true;
    }
    switch (host_.ui().message(QStringLiteral("Data in ") + filename +
                                   QStringLiteral(" has changed. Save it?"),
                               windowTitle(), Ui::Icon::Question, Ui::Buttons::YesNoCancel)) {
    case Ui::Answer::Yes:
        host_.setCurrentDocument(this);
        return host_.do_save() != 0;
    case Ui::Answer::No:
        return true;
    default:
        return false;
    }
}

void Child::closeEvent(QCloseEvent* e) {
    if (unloaded_ || query_close()) {
        unload();
        e->accept();
    } else {
        e->ignore();
    }
}

void Child::unload() {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    suppress_changes = true;
    RTB1->clear();
    host_.child_unloaded(this);
}
