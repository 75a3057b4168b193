#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

// The progress window of the long operations: a bar over the document positions being worked
// through and a Cancel button (Escape clicks it) that asks the running operation to stop. The
// operation polls the stop flag; the window never stops anything itself. The main window
// creates it on first reference and the operation unloads it at its end, so every run starts
// with the flag clear.
class PBForm : public QWidget {
    Q_OBJECT
public:
    explicit PBForm(QWidget* main);

    QProgressBar* PBar;
    QPushButton* Cancel;
    // Set by Cancel; never cleared while the window exists.
    bool cancelfl = false;

    // The bar's range and value, in document positions (0 to 100 until set).
    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    void setValue(double v);

protected:
    // The title bar's close asks the operation to stop, as Cancel does; the operation closes
    // the window.
    void closeEvent(QCloseEvent* e) override;

private:
    void show_value();

    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};
