/*
 * Gathers the settings of one form field and inserts the markup made from them. The current markup
 * selects the helper, InputFieldHtml5 or InputFieldText, that supplies the list of types, checks
 * the values and builds the text. Each showing brings the type list and the extra row in line with
 * that markup. OK checks before it writes, and only a field that passes closes the dialog for
 * good.
 */
#include "Form_dialog.h"

#include "generators/InputFieldHtml5.h"
#include "generators/InputFieldText.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form_dialog::Form_dialog(Host& host)
    : GeneratorDialog(host, "Form_dialog", QStringLiteral("Input Field Setup"), true),
      InputType(named(new QComboBox, "InputType")),
      V_size(named(new QLineEdit(QStringLiteral("40")), "V_size")),
      V_maxlen(named(new QLineEdit(QStringLiteral("80")), "V_maxlen")),
      V_name(named(new QLineEdit(QStringLiteral("Variable Name")), "V_name")),
      V_defval(named(new QLineEdit(QStringLiteral("Selection")), "V_defval")),
      V_caption(named(new QLineEdit(QStringLiteral("Visible Label")), "V_caption")),
      V_options(named(new QLineEdit(QStringLiteral("4")), "V_options")),
      V_shown(named(new QLineEdit, "V_shown")), OK(button("OK", "OK")),
      Help(button("Help", "Help")), Cancel(button("Cancel", "Cancel")) {
    field(0, "Input Type", InputType);
    field(1, "Size (text fields)", V_size);
    field(2, "Maxlength (text fields)", V_maxlen);
    field(3, "Name", V_name);
    field(4, "Value", V_defval);
    field(5, "Caption", V_caption);
    field(6, "# of Options (select)", V_options);
    // The label is kept along with its box so that both can be hidden together.
    html5Only_ = {field(7, "Rows shown (select)", V_shown), V_shown};
    // Any other type may be typed; it writes nothing.
    InputType->setEditable(true);
    // A typed type stays out of the list, so items() can be compared with the known types at the
    // next showing.
    InputType->setInsertPolicy(QComboBox::NoInsert);
    V_name->setMinimumWidth(V_name->fontMetrics().averageCharWidth() * 28);
    connect(OK, &QPushButton::clicked, this, &Form_dialog::ok);
    connect(Help, &QPushButton::clicked, this, [this] { host_.Help_launch(122); });
    connect(Cancel, &QPushButton::clicked, this, &Form_dialog::reject);
    OK->setDefault(true);
    finish();

    InputType->addItems(InputFieldText::kTypes);
    InputType->setCurrentText(QStringLiteral("Text"));
}

bool Form_dialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        host_.float_a_toolbar(this, true);
    }
    return GeneratorDialog::event(e);
}

void Form_dialog::showEvent(QShowEvent* e) {
    const bool html5 = host_.markup() == Markup::Html5;
    for (QWidget* w : html5Only_) {
        w->setVisible(html5);
    }
    const QStringList& types = html5 ? InputFieldHtml5::kTypes : InputFieldText::kTypes;
    // The list is refilled only when the markup has changed since it was last filled.
    if (items() != types) {
        // What was typed or chosen stays: a hidden dialog comes back as it was left.
        const QString chosen = InputType->currentText();
        InputType->clear();
        InputType->addItems(types);
        InputType->setCurrentText(chosen);
    }
    GeneratorDialog::showEvent(e);
}

QStringList Form_dialog::items() const {
    QStringList list;
    for (int i = 0; i < InputType->count(); ++i) {
        list << InputType->itemText(i);
    }
    return list;
}

void Form_dialog::ok() {
    const bool html5 = host_.markup() == Markup::Html5;
    // Filled by position, so the order here must follow the members of Values and not the order of
    // the rows: options come before the caption.
    const InputFieldText::Values v{InputType->currentText(), V_size->text(),   V_maxlen->text(),
                                   V_name->text(),           V_defval->text(), V_options->text(),
                                   V_caption->text(),        V_shown->text()};
    const QString why = html5 ? InputFieldHtml5::refusal(v) : InputFieldText::refusal(v);
    // A refusal leaves the dialog open with its contents, so the user can correct the value and
    // press OK again.
    if (!why.isEmpty()) {
        host_.ui().message(why, QStringLiteral("Input Field Setup"), Ui::Icon::Warning,
                           Ui::Buttons::Ok);
        activateWindow();
        return;
    }
    const TagTemplate field = html5 ? InputFieldHtml5::text(v) : InputFieldText::text(v);
    // A type the dialog does not know writes nothing and takes no undo snapshot.
    if (!field.leading.isEmpty() || !field.trailing.isEmpty()) {
        host_.insert_parts(field);
    }
    host_.test_refocus();
    QDialog::accept();
    // Reached only after a field was accepted; reject() has no such call, which is what lets a
    // cancelled dialog return with its contents.
    deleteLater();
}

void Form_dialog::reject() {
    QDialog::reject();
    host_.test_refocus();
}
