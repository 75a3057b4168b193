/*
 * Turns positions in dialog units into pixels and puts Qt controls there. The constructor measures
 * the dialog's font once and fixes the window size. The Add methods then create their control as a
 * child of the dialog, which owns it, and pass it through Place. Set the dialog's font before
 * constructing this, because the units aren't measured again.
 */
#include "DialogTemplate.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

DialogTemplate::DialogTemplate(QDialog& dlg, const QString& caption, int width, int height)
    : m_dlg(dlg) {
    const QFontMetrics metrics(dlg.font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing the 52 letters' width by 26 gives twice the average, so adding 1 and halving rounds
    // to the nearest pixel: 364 / 26 = 14, then 15 / 2 = 7.
    m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();
    dlg.setWindowTitle(caption);
    // ToPixels reads both base units, so they must be set before this.
    dlg.setFixedSize(ToPixels(QRect(0, 0, width, height)).size());
}

QRect DialogTemplate::ToPixels(QRect dlu) const {
    // Multiplying before dividing keeps the precision, and fractions are cut off: with a base of
    // 7, 5 units give 35 / 4 = 8 pixels.
    return {dlu.x() * m_baseX / 4, dlu.y() * m_baseY / 8, dlu.width() * m_baseX / 4,
            dlu.height() * m_baseY / 8};
}

void DialogTemplate::Place(QWidget* control, QRect dlu, int id) const {
    control->setGeometry(ToPixels(dlu));
    if (id >= 0) {
        control->setObjectName(QString::number(id));
    }
}

QLabel* DialogTemplate::AddLabel(const QString& text, QRect dlu, int id) {
    auto* label = new QLabel(text, &m_dlg);
    // Only labels more than one line high wrap, as static text of that size does.
    label->setWordWrap(dlu.height() > 8);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, dlu, id);
    if (!label->wordWrap()) {
        // Our fonts run wider than the ones the templates were measured for: a one-line label
        // may grow to the dialog's edge rather than lose its end.
        const int room = m_dlg.width() - label->x() - ToPixels({0, 0, 5, 0}).width();
        // The label grows to fit its text but never shrinks: with a width of 70, a hint of 120 and
        // room for 100 it becomes 100, while a hint of 50 leaves it at 70.
        label->resize(std::max(label->width(), std::min(label->sizeHint().width(), room)),
                      label->height());
    }
    return label;
}

QPushButton* DialogTemplate::AddButton(int id, const QString& text, QRect dlu, bool isDefault) {
    auto* button = new QPushButton(text, &m_dlg);
    button->setDefault(isDefault);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // then take Enter from the real default.
    button->setAutoDefault(isDefault);
    Place(button, dlu, id);
    // Buttons with other ids do nothing until the caller connects the returned pointer.
    if (id == 1) {
        QObject::connect(button, &QPushButton::clicked, &m_dlg, &QDialog::accept);
    } else if (id == 2) {
        QObject::connect(button, &QPushButton::clicked, &m_dlg, &QDialog::reject);
    }
    return button;
}

QLineEdit* DialogTemplate::AddEdit(int id, QRect dlu) {
    auto* edit = new QLineEdit(&m_dlg);
    Place(edit, dlu, id);
    return edit;
}
