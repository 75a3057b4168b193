/*
 * Shows the state of a copy that is driven from outside. The caller runs Create once, then
 * SetTexts for a file and SetProgress as its bytes move, and polls m_bCancelled. SetProgress
 * stores the fraction and requests a repaint only when the rounded look changes; the bar's paint
 * event then comes back to PaintBar, which rounds through the same Appearance.
 */
#include "CProgressDlg.h"

#include "CProgressBar.h"
#include "DialogTemplate.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScreen>

CProgressDlg::CProgressDlg() {
    DialogTemplate t(*this, QStringLiteral("Installing..."), 200, 70);
    m_copying = t.AddLabel(QStringLiteral("Copying: "), {5, 5, 175, 8}, 1006);
    m_to = t.AddLabel(QStringLiteral("To: "), {5, 17, 175, 8}, 1007);
    m_hWndBar = new CProgressBar(*this);
    m_hWndBar->setGeometry(t.ToPixels({12, 34, 175, 14}));
    t.AddButton(2, QStringLiteral("Cancel"), {75, 54, 50, 14});
}

void CProgressDlg::Create() {
    const QRect screen = this->screen()->geometry();
    move(screen.center() - rect().center());
    show();
}

void CProgressDlg::SetTexts(const QString& name, const QString& target) {
    m_strCopying = QStringLiteral("Copying: %1").arg(name);
    m_strTo = QStringLiteral("To: %1").arg(target);
    m_copying->setText(m_strCopying);
    m_to->setText(m_strTo);
}

void CProgressDlg::SetProgress(qint64 done, qint64 total) {
    // Equality is tested first, so a total of 0 gives a full bar and no division by zero.
    if (done == total) {
        m_dFraction = 1.0;
    } else if (total > 0) {
        m_dFraction = static_cast<double>(done) / static_cast<double>(total);
    }
    const Shown shown = Appearance(m_dFraction, m_hWndBar->width());
    if (shown != m_shown) {
        m_shown = shown;
        m_hWndBar->update();
    }
}

CProgressDlg::Shown CProgressDlg::Appearance(double fraction, int width) {
    // Adding 0.5 before the cast rounds to the nearest whole: a fraction of 0.25 on a bar 350 wide
    // gives 87.5 + 0.5 = 88 columns and 25 percent.
    return {static_cast<int>(fraction * width + 0.5), static_cast<int>(fraction * 100 + 0.5)};
}

void CProgressDlg::reject() {
    m_bCancelled = true;
    QDialog::reject();
}

void CProgressDlg::PaintBar(QPainter& painter, QSize size, double fraction) {
    const int width = size.width();
    const int height = size.height();
    const Shown shown = Appearance(fraction, width);
    const int split = shown.split;
    painter.fillRect(0, 0, split, height, QColor(255, 0, 0));
    if (split < width) {
        painter.fillRect(split, 0, width - split, height, Qt::white);
    }
    const QString text = QStringLiteral(" %1% ").arg(shown.percent);
    const QFontMetrics metrics(painter.font());
    const int x = (width - metrics.horizontalAdvance(text)) / 2;
    const int y = (height - metrics.height()) / 2;
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to the top edge.
    painter.drawText(x, y + metrics.ascent(), text);
}
