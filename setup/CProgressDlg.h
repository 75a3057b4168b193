#pragma once

#include <QDialog>
#include <QString>

class CProgressBar;
class QLabel;
class QPainter;

// The modeless "Installing..." window: which file is being copied, where to, and a bar that
// shows the share of all bytes copied. Cancel, the close box and Escape set m_bCancelled and
// hide the window; the copier notices the flag at its next check.
class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    CProgressDlg();

    // Shows the window centred on the screen.
    void Create();
    void SetTexts(const QString& name, const QString& target);
    void SetProgress(qint64 done, qint64 total);
    void reject() override;

    // Paints the bar: red up to the split column, white after it, and the percentage centred
    // in black over both.
    static void PaintBar(QPainter& painter, QSize size, double fraction);

    bool m_bCancelled = false;
    double m_dFraction = 0.0;
    QString m_strCopying;
    QString m_strTo;

private:
    // What the bar shows, so that it is repainted only when that changes.
    struct Shown {
        int split = -1;
        int percent = -1;
        bool operator==(const Shown&) const = default;
    };
    static Shown Appearance(double fraction, int width);

    Shown m_shown;
    QLabel* m_copying;
    QLabel* m_to;
    CProgressBar* m_hWndBar;
};
