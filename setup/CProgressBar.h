#pragma once

#include <QWidget>

class CProgressDlg;

// The bar control of the progress window. It takes no input; it paints its dialog's fraction.
class CProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit CProgressBar(CProgressDlg& dlg);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CProgressDlg& m_dlg;
};
