/*
 * Collects the table's settings, checks the counts, and hands the finished markup to the host for
 * insertion. The constructor fills the boxes and hides the toolbars, and both ways out, a
 * successful OK and a cancel, go through the same unloading step that brings them back and
 * schedules the dialog's deletion. The last counts and cell look are kept in the generators
 * controller, which outlives the dialog.
 */
#include "Table_Dialog.h"

#include "generators/BoxNumber.h"
#include "generators/GeneratorsController.h"
#include "generators/TableText.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Table_Dialog::Table_Dialog(Host& host, GeneratorsController& generators)
    : GeneratorDialog(host, "Table_Dialog", QStringLiteral("Create Table"), false),
      border(named(new QLineEdit(QStringLiteral("1")), "border")),
      rows(named(new QLineEdit, "rows")), columns(named(new QLineEdit, "columns")),
      Captiontxt(named(new QLineEdit(TableText::kNoCaption), "Captiontxt")),
      widthval(named(new QLineEdit(QStringLiteral("80%")), "widthval")),
      align(named(new QComboBox, "align")), spacing(named(new QLineEdit, "spacing")),
      padding(named(new QLineEdit, "padding")), OK(button("OK", "OK")),
      Cancel(button("Cancel", "Cancel")), Help(button("Help", "Help")), generators_(generators) {
    field(0, "Border width", border);
    values->addWidget(named(new QLabel(QStringLiteral("0 = No Border")), "Label7"), 0, 2);
    field(1, "Rows", rows);
    field(2, "Columns", columns);
    field(3, "Caption", Captiontxt, 2);
    field(4, "Width on screen", widthval);
    field(5, "Alignment", align);
    // What field returns is listed along with each box, so that showEvent shows or hides the two
    // together.
    html5Only_ = {field(6, "Cell spacing", spacing), spacing, field(7, "Cell padding", padding),
                  padding};
    // Any other alignment may be typed; it is written as it stands.
    align->setEditable(true);
    // Typed text stays in the edit line, where currentText reads it, and is not added to the list.
    align->setInsertPolicy(QComboBox::NoInsert);
    Captiontxt->setMinimumWidth(Captiontxt->fontMetrics().averageCharWidth() * 32);
    connect(OK, &QPushButton::clicked, this, &Table_Dialog::ok);
    connect(Cancel, &QPushButton::clicked, this, &Table_Dialog::reject);
    connect(Help, &QPushButton::clicked, this, [this] { host_.Help_launch(120); });
    OK->setDefault(true);
    finish();

    align->addItems({QStringLiteral("Bleedleft"), QStringLiteral("Left"), QStringLiteral("Center"),
                     QStringLiteral("Right"), QStringLiteral("Bleedright"),
                     QStringLiteral("Justify")});
    // Filling an empty combo box makes its first item current, so the default is set after the
    // items.
    align->setCurrentText(QStringLiteral("Center"));
    rows->setText(QString::number(generators_.TableRows));
    columns->setText(QString::number(generators_.TableCols));
    host_.hide_the_toolbars();
}

void Table_Dialog::showEvent(QShowEvent* e) {
    // Decided at each showing, not in the constructor, so the boxes follow the markup in force at
    // that moment.
    for (QWidget* w : html5Only_) {
        w->setVisible(host_.markup() == Markup::Html5);
    }
    GeneratorDialog::showEvent(e);
}

void Table_Dialog::ok() {
    // Kept as doubles until checked: a huge typed number must reach the check before it is
    // narrowed to an int.
    const double C = BoxNumber::rounded(columns->text());
    const double R = BoxNumber::rounded(rows->text());
    // A count the program cannot remember, or a table too big to build, is refused; the
    // dialog stays as it was so that the user can mend the count.
    if (const QString why = TableText::refusal(R, C); !why.isEmpty()) {
        host_.ui().message(why, QStringLiteral("Create Table"), Ui::Icon::Warning, Ui::Buttons::Ok);
        activateWindow();
        return;
    }
    // Placed after the check, so a refused count pushes nothing, and before the insertion changes
    // the document.
    host_.undo_push();
    // The values are matched to the fields by position; rows come before columns, and swapping
    // them would still compile.
    TableText::Values v{border->text(),     widthval->text(),    align->currentText(),
                        Captiontxt->text(), static_cast<int>(R), static_cast<int>(C),
                        spacing->text(),    padding->text()};
    TagTemplate text;
    if (host_.markup() == Markup::Html5) {
        const TableMarkup::Look look = TableText::look(v);
        text = TableText::html5(v, look);
        // New rows take the cells' look of the last table made, as they take its width.
        generators_.TableCellStyle = look.cell;
    } else {
        text = TableText::table(v);
    }
    // The casts lose nothing, since the check has limited both counts to 32767, the largest
    // qint16.
    generators_.TableRows = static_cast<qint16>(R);
    generators_.TableCols = static_cast<qint16>(C);
    host_.insert_parts(text);
    unload();
}

void Table_Dialog::reject() {
    unload();
}

void Table_Dialog::unload() {
    host_.float_the_toolbars();
    // The base class is named outright: a plain reject() would call the override, which calls
    // unload again without end.
    QDialog::reject();
    // Deletion waits for the event loop, because this can run inside a click signal from one of
    // the dialog's own buttons.
    deleteLater();
}
