#include "NumberBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

NumberBox::NumberBox(QWidget* parent, const QString& text, const QString& title, int value,
                     int lowest, int highest)
    : QDialog(parent), lowest_(lowest), highest_(highest) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // The box keeps the size of what it holds, growing as the range note comes and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* label = new QLabel(text, this);
    edit_ = new QLineEdit(QString::number(value), this);
    label->setBuddy(edit_);
    // Digits only, and no more of them than a number of the type can have: anything longer
    // would only be refused.
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit_));
    edit_->selectAll();
    range_ =
        new QLabel(QStringLiteral("Enter a number from %1 to %2.").arg(lowest).arg(highest), this);
    range_->setObjectName(QStringLiteral("range"));
    QPalette warning = range_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    range_->setPalette(warning);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(label);
    layout->addWidget(edit_);
    layout->addWidget(range_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, &NumberBox::check);
    check();
}

std::optional<int> NumberBox::number() const {
    bool ok = false;
    const int n = edit_->text().toInt(&ok);
    if (!ok || n < lowest_ || n > highest_) {
        return std::nullopt;
    }
    return n;
}

void NumberBox::check() {
    const bool taken = number().has_value();
    ok_->setEnabled(taken);
    // An empty box is no mistake yet; a number out of range is, and the box says so.
    range_->setVisible(!taken && !edit_->text().isEmpty());
}
