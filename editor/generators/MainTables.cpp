#include "shell/Main.h"

// Placeholder until the Create Table dialog lands.
void Main::offer_table_columns(int columns) {
    Q_UNUSED(columns);
}
