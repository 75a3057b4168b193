/*
 * Builds the opening page, which changes nothing itself: the caller goes on only if it ends as
 * Accepted. The listed steps are fixed text, so a change to what setup installs has to be repeated
 * here.
 */
#include "CWelcomeDlg.h"

#include "DialogTemplate.h"
#include "WizardFrame.h"

CWelcomeDlg::CWelcomeDlg(QWidget* parent) : QDialog(parent, WizardFrame::Flags) {
    DialogTemplate t(*this, QStringLiteral("Welcome"), 200, 65);
    t.AddButton(1, QStringLiteral("Continue"), {145, 5, 50, 14}, true);
    t.AddButton(2, QStringLiteral("Cancel"), {145, 25, 50, 14});
    t.AddLabel(QStringLiteral("QUARN 1.0 Setup will:"), {5, 5, 85, 8});
    t.AddLabel(QStringLiteral("- Install QUARN executable"), {10, 20, 110, 8});
    t.AddLabel(QStringLiteral("- Install QUARN fonts"), {10, 30, 110, 8});
    t.AddLabel(QStringLiteral("- Install required DLLs"), {10, 40, 110, 8});
    t.AddLabel(QStringLiteral("- Create an application group (optional)"), {10, 50, 130, 8});
}
