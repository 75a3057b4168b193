#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a whole number in a range. The box takes every digit typed, so that "99" stays
// "99" rather than being cut to a number that fits; a number outside the range keeps OK
// disabled and the box says which numbers it takes.
class NumberBox : public QDialog {
    Q_OBJECT
public:
    NumberBox(QWidget* parent, const QString& text, const QString& title, int value, int lowest,
              int highest);

    // The number typed, when it lies in the range.
    std::optional<int> number() const;

private:
    void check();

    QLineEdit* edit_;
    QLabel* range_;
    QPushButton* ok_;
    int lowest_;
    int highest_;
};
