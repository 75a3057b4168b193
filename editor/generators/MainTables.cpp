/*
 * Creates the table dialog on first need, shows it or fills in its column count, and writes new
 * rows as wide as the last table made.
 */
#include "generators/TableText.h"
#include "generators/Table_Dialog.h"
#include "shell/Main.h"

#include <QLineEdit>

Table_Dialog* Main::load_table_dialog() {
    if (!table_dialog_) {
        table_dialog_ = new Table_Dialog(*this);
    }
    return table_dialog_;
}

void Main::show_table_dialog() {
    Table_Dialog* dialog = load_table_dialog();
    float_a_toolbar(dialog, true);
    dialog->activateWindow();
}

Table_Dialog* Main::table_dialog() const {
    return table_dialog_;
}

// Loads the dialog if need be but does not show it.
void Main::offer_table_columns(int columns) {
    load_table_dialog()->columns->setText(QString::number(columns));
}

void Main::do_newrow() {
    process_tag(TableText::new_row(TableCols));
}
