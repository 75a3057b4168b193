/*
 * Draws the backdrop behind the wizard pages. Create fits the window to the screen in two steps,
 * because the frame has to be measured after showing. Each paint works out the bands from the
 * current height, fills them from the top down and draws the two captions over them, so nothing is
 * kept between paints.
 */
#include "CSetupBackground.h"

#include "SetupIcon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

namespace {

int GradientValue(int y, int height) {
    // Integer division makes the steps: at height 480, row 2 gives 236 - 440 / 480 = 236 and row 3
    // gives 236 - 660 / 480 = 235. With y below height the value never drops under 17, and a
    // height of 0 never gets here.
    return 236 - 220 * y / height;
}

void DrawShadowedText(QPainter& painter, const QFont& font, const QString& text, QPoint at) {
    painter.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    // The grey copy goes first, one pixel right and down, so that the black text lies on top of
    // it.
    painter.setPen(QColor(75, 75, 75));
    painter.drawText(at.x() + 1, at.y() + 1 + ascent, text);
    painter.setPen(Qt::black);
    painter.drawText(at.x(), at.y() + ascent, text);
}

} // namespace

CSetupBackground::CSetupBackground()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("QUARN 1.0Setup"));
    setWindowIcon(SetupIcon::Icon());
    // The gradient covers every pixel, so Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSetupBackground::Create() {
    const QRect screenRect = screen()->geometry();
    setGeometry(screenRect);
    show();
    // The frame is known once the window is shown: make the whole window, caption included,
    // exactly the screen.
    const QRect frame = frameGeometry();
    // Each edge moves in by the frame's thickness on that side: under a caption 30 pixels high,
    // the client area starts 30 rows lower.
    const QRect client = geometry();
    setGeometry(screenRect.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                                    client.right() - frame.right(),
                                    client.bottom() - frame.bottom()));
}

std::vector<CSetupBackground::Band> CSetupBackground::GradientBands(int height) {
    std::vector<Band> bands;
    for (int y = 0; y < height;) {
        const int value = GradientValue(y, height);
        // Starting at y + 1 gives each band at least one row, so the outer loop always advances.
        int end = y + 1;
        while (end < height && GradientValue(end, height) == value) {
            ++end;
        }
        bands.push_back({y, end - y, QColor(0, value / 3, value)});
        y = end;
    }
    return bands;
}

QFont CSetupBackground::TitleFont(int cellHeight) {
    QFont font(QStringLiteral("Times New"));
    font.setStyleHint(QFont::Serif);
    font.setWeight(QFont::Normal);
    // The height is the whole character cell, internal leading included; Qt sizes the em.
    int pixels = cellHeight;
    // Starts with the em as high as the cell and shrinks it pixel by pixel until the font fits,
    // stopping at 1 because a pixel size must be positive.
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > cellHeight) {
        font.setPixelSize(--pixels);
    }
    return font;
}

void CSetupBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Band& band : GradientBands(height())) {
        painter.fillRect(0, band.top, width(), band.height, band.color);
    }
    DrawShadowedText(painter, TitleFont(60), QStringLiteral("Ostrand"), {20, 15});
    DrawShadowedText(painter, TitleFont(80), QStringLiteral("QUARN 1.0 Setup"), {20, 70});
}
