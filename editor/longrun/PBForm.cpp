/*
 * Draws the bar and the Cancel button at fixed places and turns positions into bar steps. Each
 * setter stores its number and redraws through show_value(), so the range and the value may be set
 * in any order. Cancel and the title bar's close both do no more than set cancelfl.
 */
#include "PBForm.h"

#include "services/dialogs/EscapeKey.h"
#include "services/windows/Twips.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
// The bar's own steps: positions are mapped onto them, since a document may be longer than the
// bar's integer range.
constexpr int kSteps = 1000;
} // namespace

PBForm::PBForm(QWidget* main)
    : QWidget(main,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PBar(new QProgressBar(this)), Cancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("PBForm"));
    setWindowTitle(QStringLiteral("PBForm"));
    PBar->setObjectName(QStringLiteral("PBar"));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    PBar->setRange(0, kSteps);
    PBar->setTextVisible(false);
    PBar->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(120), Twips::toPixelsX(5052),
                      Twips::toPixelsY(252));
    Cancel->setGeometry(Twips::toPixelsX(2040), Twips::toPixelsY(480), Twips::toPixelsX(1212),
                        Twips::toPixelsY(372));
    setFixedSize(Twips::toPixelsX(5364), Twips::toPixelsY(960));
    // Over the main window, at its designed place there.
    const QPoint origin = main ? main->frameGeometry().topLeft() : QPoint();
    move(origin + QPoint(Twips::toPixelsX(1308), Twips::toPixelsY(2484)));
    connect(Cancel, &QPushButton::clicked, this, [this] { cancelfl = true; });
    EscapeKey::clicks(*this, *Cancel);
    show_value();
}

void PBForm::setMin(double v) {
    min_ = v;
    show_value();
}

void PBForm::setMax(double v) {
    max_ = v;
    show_value();
}

void PBForm::setValue(double v) {
    value_ = v;
    show_value();
}

void PBForm::show_value() {
    const double span = max_ - min_;
    // A range that is empty or reversed, as it can be between setMax() and setMin(), counts as no
    // progress and avoids dividing by zero. From 200 to 600, value 300 gives 0.25, which is step
    // 250.
    const double share = span > 0 ? (value_ - min_) / span : 0;
    PBar->setValue(static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * kSteps)));
}

void PBForm::closeEvent(QCloseEvent* e) {
    cancelfl = true;
    // Accepting the close would hide the window while the operation is still polling its flag.
    e->ignore();
}
