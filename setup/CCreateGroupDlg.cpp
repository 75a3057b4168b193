/*
 * Builds a page with one question and two buttons. It keeps no answer of its own: the caller reads
 * the dialog's result and creates the group itself, only after Accepted.
 */
#include "CCreateGroupDlg.h"

#include "DialogTemplate.h"
#include "WizardFrame.h"

CCreateGroupDlg::CCreateGroupDlg(QWidget* parent) : QDialog(parent, WizardFrame::Flags) {
    DialogTemplate t(*this, QStringLiteral("Create Application Group"), 200, 65);
    t.AddLabel(QStringLiteral("Do you want Setup to create an application group for QUARN? If you "
                              "skip this step, you will need to add QUARN to the program manager "
                              "manually."),
               {5, 7, 188, 24});
    t.AddButton(1, QStringLiteral("OK"), {19, 46, 50, 14}, true);
    t.AddButton(2, QStringLiteral("Skip"), {132, 47, 50, 14});
}
