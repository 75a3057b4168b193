/*
 * Holds the outcome of one folder choice. DoModal has to run and return true before GetDirectory
 * means anything, since an empty choice would come back as "/".
 */
#include "CDirSelectDlg.h"

#include "SetupUi.h"

CDirSelectDlg::CDirSelectDlg(SetupUi& ui, QWidget* owner, QString initialDir)
    : m_ui(ui), m_owner(owner), m_initialDir(std::move(initialDir)) {}

bool CDirSelectDlg::DoModal() {
    m_chosen = m_ui.ChooseDirectory(m_owner, QStringLiteral("Select Directory"), m_initialDir);
    return !m_chosen.isEmpty();
}

QString CDirSelectDlg::GetDirectory() const {
    return m_chosen.endsWith(QLatin1Char('/')) ? m_chosen : m_chosen + QLatin1Char('/');
}
