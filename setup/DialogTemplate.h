#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Lays out a dialog the way a resource template does: positions and sizes in dialog units,
// which scale with the dialog's font (a horizontal unit is a quarter of the average character
// width, a vertical one an eighth of the character height). Controls with an id carry it as
// their object name; buttons 1 and 2 end the dialog as accepted and rejected.
class DialogTemplate {
public:
    DialogTemplate(QDialog& dlg, const QString& caption, int width, int height);

    QLabel* AddLabel(const QString& text, QRect dlu, int id = -1);
    QPushButton* AddButton(int id, const QString& text, QRect dlu, bool isDefault = false);
    QLineEdit* AddEdit(int id, QRect dlu);
    QRect ToPixels(QRect dlu) const;

private:
    void Place(QWidget* control, QRect dlu, int id) const;

    QDialog& m_dlg;
    int m_baseX;
    int m_baseY;
};
