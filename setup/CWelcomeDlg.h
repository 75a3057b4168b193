#pragma once

#include <QDialog>

// The first page of the wizard: what setup is going to do. Continue goes on, Cancel ends.
class CWelcomeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWelcomeDlg(QWidget* parent);
};
