/*
 * Builds the closing page. The icon label is added with no size and then set to 32 by 32 pixels,
 * the size of its pixmap.
 */
#include "CSuccessDlg.h"

#include "DialogTemplate.h"
#include "SetupIcon.h"
#include "WizardFrame.h"

#include <QLabel>

CSuccessDlg::CSuccessDlg(QWidget* parent) : QDialog(parent, WizardFrame::Flags) {
    DialogTemplate t(*this, QStringLiteral("Success"), 211, 69);
    t.AddLabel(QStringLiteral("Setup of QUARN is complete."), {5, 5, 90, 8});
    QLabel* icon = t.AddLabel({}, {189, 4, 0, 0}, 128);
    icon->setPixmap(SetupIcon::Pixmap(32));
    icon->resize(32, 32);
    t.AddButton(1, QStringLiteral("OK"), {157, 52, 50, 14}, true);
}
