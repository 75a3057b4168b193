#include "Main.h"
#include "generators/GeneratorsController.h"

// What the rest of the program asks of the generators, passed on to them.

QString Main::locate_file(const QString& t, const QString& f, const QString& p, int check_file) {
    return generators_->locate_file(t, f, p, check_file);
}

void Main::offer_table_columns(int columns) {
    generators_->offer_table_columns(columns);
}

bool Main::edit_value_at_caret() {
    return generators_->edit_value_at_caret();
}
