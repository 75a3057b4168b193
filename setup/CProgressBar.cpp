#include "CProgressBar.h"

#include "CProgressDlg.h"

#include <QPainter>

CProgressBar::CProgressBar(CProgressDlg& dlg) : QWidget(&dlg), m_dlg(dlg) {
    setObjectName(QStringLiteral("1003"));
    setEnabled(false);
    // The bar covers itself completely, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CProgressDlg::PaintBar(painter, size(), m_dlg.m_dFraction);
}
