#pragma once

#include <QDialog>

// The last page: the installation is complete.
class CSuccessDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSuccessDlg(QWidget* parent);
};
