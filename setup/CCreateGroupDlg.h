#pragma once

#include <QDialog>

// Offers to create the application group. OK creates it, Skip goes on without.
class CCreateGroupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCreateGroupDlg(QWidget* parent);
};
