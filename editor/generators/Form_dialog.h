#pragma once

#include "GeneratorDialog.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;

// The Input Field Setup dialog: writes one form field, an input of the chosen type or a select
// list with empty options, at the caret. OK destroys it, so the next opening starts afresh;
// Cancel only hides it, and the next opening shows it as it was left.
class Form_dialog : public GeneratorDialog {
    Q_OBJECT
public:
    explicit Form_dialog(Host& host);

    QComboBox* InputType;
    QLineEdit* V_size;
    QLineEdit* V_maxlen;
    QLineEdit* V_name;
    QLineEdit* V_defval;
    QLineEdit* V_caption;
    QLineEdit* V_options;
    // Today's markup only: how many rows of a select list show at once.
    QLineEdit* V_shown;
    QPushButton* OK;
    QPushButton* Help;
    QPushButton* Cancel;

    // Cancel, Escape and the close box: hidden with its contents.
    void reject() override;

protected:
    bool event(QEvent* e) override;
    // Today's markup offers more types and the rows shown; the classic dialog is as it was.
    void showEvent(QShowEvent* e) override;

private:
    void ok();
    // The type list's entries as they stand.
    QStringList items() const;

    QList<QWidget*> html5Only_;
};
