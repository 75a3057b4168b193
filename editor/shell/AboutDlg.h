#pragma once

#include <QDialog>

class Main;

// The About box: what the program is, with a button that closes it and one for its help topic.
class AboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit AboutDlg(Main& main);
};
