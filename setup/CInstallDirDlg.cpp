/*
 * Lets the user type or browse for a folder and passes it to and from the caller through m_strDir.
 * The caller sets that member before running the dialog and reads it after Accepted. Typed text
 * reaches it only on accept, once the character check has passed, while a browsed folder goes into
 * the member and the field at once.
 */
#include "CInstallDirDlg.h"

#include "CDirSelectDlg.h"
#include "DialogTemplate.h"
#include "SetupPaths.h"
#include "SetupUi.h"
#include "WizardFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

CInstallDirDlg::CInstallDirDlg(SetupUi& ui, QWidget* parent)
    : QDialog(parent, WizardFrame::Flags), m_ui(ui) {
    DialogTemplate t(*this, QStringLiteral("Install Directory"), 200, 65);
    t.AddLabel(QStringLiteral("Specify the destination directory for QUARN and related files."),
               {5, 5, 135, 20});
    t.AddLabel(QStringLiteral("Destination Directory:"), {5, 35, 90, 8});
    m_edit = t.AddEdit(1001, {5, 45, 135, 13});
    m_edit->setAccessibleName(QStringLiteral("Destination Directory"));
    t.AddButton(1, QStringLiteral("OK"), {145, 5, 50, 14}, true);
    t.AddButton(2, QStringLiteral("Exit"), {145, 25, 50, 14});
    QPushButton* browse = t.AddButton(1002, QStringLiteral("Browse..."), {145, 45, 50, 14});
    connect(browse, &QPushButton::clicked, this, &CInstallDirDlg::OnBrowse);
}

bool CInstallDirDlg::IsAcceptableDestination(const QString& dir) {
    return std::none_of(dir.begin(), dir.end(), [](QChar c) {
        return c == QLatin1Char('"') || c.category() == QChar::Other_Control;
    });
}

void CInstallDirDlg::showEvent(QShowEvent* event) {
    m_edit->setText(m_strDir);
    QDialog::showEvent(event);
}

// Refused text leaves the dialog open and m_strDir unchanged, because the base accept is never
// reached.
void CInstallDirDlg::accept() {
    const QString typed = m_edit->text();
    if (!IsAcceptableDestination(typed)) {
        m_ui.ShowMessage(this, QStringLiteral("The destination directory cannot contain double "
                                              "quotes or control characters."));
        m_edit->setFocus();
        return;
    }
    m_strDir = typed;
    QDialog::accept();
}

void CInstallDirDlg::OnBrowse() {
    // The working directory is saved and put back around the chooser, so relative paths mean the
    // same afterwards whatever the chooser did.
    const auto saved = CurrentDirectory();
    if (!saved) {
        m_ui.ShowMessage(this, QStringLiteral("Unable to get current directory"));
        m_edit->setFocus();
        return;
    }
    CDirSelectDlg chooser(m_ui, parentWidget(), m_strDir);
    const bool chosen = chooser.DoModal();
    // Restoring comes before the choice is used: if it fails, the picked folder is dropped and the
    // field keeps its text.
    if (!SetCurrentDirectory(*saved)) {
        m_ui.ShowMessage(this, QStringLiteral("Unable to set current directory"));
        m_edit->setFocus();
        return;
    }
    if (chosen) {
        m_strDir = chooser.GetDirectory();
        m_edit->setText(m_strDir);
    }
    m_edit->setFocus();
}
