#pragma once

#include "GeneratorDialog.h"

#include <QList>

class GeneratorsController;
class QComboBox;
class QLineEdit;
class QPushButton;

// The Create Table dialog: writes an empty table of the chosen size into the current document,
// the caret (or the selection) in its first cell, and remembers the size for the next table
// and for new rows. OK and Cancel destroy it, so every opening starts from the initial texts,
// except the counts, which come from the last table made. The palettes are hidden while it is
// loaded.
class Table_Dialog : public GeneratorDialog {
    Q_OBJECT
public:
    // Loads the dialog without showing it.
    Table_Dialog(Host& host, GeneratorsController& generators);

    QLineEdit* border;
    QLineEdit* rows;
    QLineEdit* columns;
    QLineEdit* Captiontxt;
    QLineEdit* widthval;
    QComboBox* align;
    // Today's markup only: the CSS spacing between cells and padding inside them.
    QLineEdit* spacing;
    QLineEdit* padding;
    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* Help;

    // Cancel, Escape and the window manager's close: nothing is written.
    void reject() override;

protected:
    // The spacing and padding boxes belong to today's markup: the classic table has neither.
    void showEvent(QShowEvent* e) override;

private:
    void ok();
    void unload();

    GeneratorsController& generators_;
    QList<QWidget*> html5Only_;
};
