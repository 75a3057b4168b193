#pragma once

#include "GeneratorDialog.h"

class GeneratorsController;
class QLabel;
class QLineEdit;
class QPushButton;

// The Create HTML Document dialog: writes a page skeleton with its title, background picture
// and the five page colours into the current document. The colours shown come from the
// generators' remembered defaults, which only Select and Set Defaults change; what the colour
// boxes hold at OK, typed or not, is what the page gets. OK and Cancel destroy the dialog, so
// every opening starts from the placeholders. The palettes are hidden while it is up.
class Create_Dialog : public GeneratorDialog {
    Q_OBJECT
public:
    Create_Dialog(Host& host, GeneratorsController& generators);

    QLineEdit* Doc_Title;
    QLineEdit* Graphic_Path;
    QPushButton* browse_for_graphic;
    QLineEdit* Background_Color;
    QLineEdit* Text_Color;
    QLineEdit* Link_Color;
    QLineEdit* Active_Link;
    QLineEdit* Visited_Link;
    // Today's markup only: the page's language, first the user's locale.
    QLineEdit* Doc_Lang;
    QPushButton* Select_B_Color;
    QPushButton* Select_T_Color;
    QPushButton* Select_L_Color;
    QPushButton* Select_AL_color;
    QPushButton* Select_VL_color;
    QLineEdit* Sample_BC;
    QLineEdit* Sample_TC;
    QLineEdit* Sample_LC;
    QLineEdit* Sample_AL;
    QLineEdit* Sample_VL;
    QPushButton* OK;
    QPushButton* SetDef;
    QPushButton* Help;
    QPushButton* Cancel;

    // The colour boxes and samples from the remembered colours.
    void renew();

    // Cancel, Escape and the window manager's close: nothing is written.
    void reject() override;

protected:
    // The language box belongs to today's markup: the classic page has no language.
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void browse();
    void set_defaults();
    void ok();
    // Palettes back, dialog gone.
    void unload();

    GeneratorsController& generators_;
    QLabel* langLabel_ = nullptr;
};
