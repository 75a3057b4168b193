#include "Child.h"

#include "platform/RichTextBox.h"
#include "platform/SyntaxColouring.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "shell/Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>

Child::Child(Main& main)
    : RTB1(new RichTextBox(this)), Label1(new QLabel(QStringLiteral("Processing ..."), this)),
      main_(main) {
    setObjectName(QStringLiteral("Child"));
    RTB1->setObjectName(QStringLiteral("RTB1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips::toPixelsX(360), Twips::toPixelsY(360), Twips::toPixelsX(2052),
                        Twips::toPixelsY(252));
    Label1->lower();

    main_.current_form = this;
    ++main_.files_open;
    noname = true;
    suppress_changes = false;
    filename = QStringLiteral("document") + QString::number(main_.documentnum);
    pathname.clear();
    setWindowTitle(filename);
    RTB1->setFont(main_.def_font);
    RTB1->colouring().setEnabled(main_.syntax_colouring);
    notified_about_autocopy = false;
    autocopy = 0;
    datachanged = false;

    connect(RTB1, &QPlainTextEdit::textChanged, this, &Child::text_changed);
    connect(RTB1, &RichTextBox::selChange, this, &Child::selection_changed);
    connect(RTB1, &RichTextBox::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                // Only a release over the text counts.
                if (Main::testxy(Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()),
                                 RTB1->viewport())) {
                    main_.process_rightclick(button);
                }
            });
    connect(RTB1, &RichTextBox::middleClick, this, [this](int pos) {
        if (unloaded_) {
            return;
        }
        main_.current_form = this;
        main_.do_paste_selection(pos);
    });
    connect(RTB1, &RichTextBox::aboutToType, this, [this] { main_.typing_starts(*this); });
    connect(RTB1, &RichTextBox::typed, this, [this](bool changed, bool lineBreak) {
        main_.typing_ended(*this, changed, lineBreak);
    });
    connect(RTB1, &RichTextBox::clipboardKey, this, [this](QKeySequence::StandardKey key) {
        main_.current_form = this;
        const char* item = key == QKeySequence::Cut    ? "Cut"
                           : key == QKeySequence::Copy ? "Copy"
                                                       : "Paste";
        main_.menu_item(QString::fromLatin1(item))->trigger();
    });
    connect(RTB1, &RichTextBox::gotFocus, this, [this] {
        // A window on its way out (closed while a conversion ran in it) may still be handed the
        // focus back: it must not become the current document again.
        if (unloaded_) {
            return;
        }
        main_.current_form = this;
        main_.bringPalettesBack();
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
    main_.current_form = this;
    layout_text();
    // Undo and Redo offer what this document can take back.
    main_.set_undo_buttons();
    main_.do_status(1);
    selection_changed();
}

void Child::selection_changed() {
    if (suppress_changes) {
        return;
    }
    // The line of the caret itself: a break is one character here, so the position just after
    // the caret would already be on the next line at the end of a line or on an empty one.
    linenum = 1 + RTB1->lineFromChar(RTB1->selStart());
    main_.update_labels(0);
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
    main_.do_status(0);
}

void Child::note_unchanged() {
    saved_state_ = text_state_;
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
        main_.do_status(0);
    }
}

bool Child::query_close() {
    if (!datachanged) {
        return true;
    }
    switch (main_.ui().message(QStringLiteral("Data in ") + filename +
                                   QStringLiteral(" has changed. Save it?"),
                               windowTitle(), Ui::Icon::Question, Ui::Buttons::YesNoCancel)) {
    case Ui::Answer::Yes:
        main_.current_form = this;
        return main_.do_save() != 0;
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
    main_.child_unloaded(this);
}
