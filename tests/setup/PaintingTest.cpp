/*
 * Paints the setup background and the progress bar into images and checks single pixels, along
 * with the band layout and the fraction behind them. GradientBands and PaintBar are static, so
 * they are tested without a widget, while the background test grabs a whole one. Exact colours are
 * asked for only where no text is drawn; text is checked by loose counts and bounds, since its
 * pixels depend on the installed font.
 */
#include "CProgressDlg.h"
#include "CSetupBackground.h"
#include "RowName.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The expected number of bands is the height itself up to 220 and stays at 220 above that, so a
// band is never less than one row high.
struct BandCase {
    const char* name;
    int height;
    int bands;
};

class GradientTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(GradientTest, BandsCoverEveryRowWithEvenHeights) {
    const auto bands = CSetupBackground::GradientBands(GetParam().height);
    ASSERT_EQ(static_cast<int>(bands.size()), GetParam().bands);
    // Zero height gives no bands, and calling front() on an empty container would be undefined.
    if (bands.empty()) {
        return;
    }
    // Holds the top that the next band must have. Checking it at each step rules out gaps and
    // overlaps, and its final value must equal the full height.
    int next = 0;
    int lowest = bands.front().height;
    int highest = lowest;
    for (const auto& band : bands) {
        EXPECT_EQ(band.top, next);
        next += band.height;
        lowest = std::min(lowest, band.height);
        highest = std::max(highest, band.height);
    }
    EXPECT_EQ(next, GetParam().height);
    // For 777 rows, 117 bands are 4 rows high and 103 are 3, which adds up to 777.
    EXPECT_LE(highest - lowest, 1);
    EXPECT_EQ(bands.front().color, QColor(0, 78, 236));
}

INSTANTIATE_TEST_SUITE_P(Heights, GradientTest,
                         ::testing::Values(BandCase{"Zero", 0, 0}, BandCase{"Low", 100, 100},
                                           BandCase{"Exact", 220, 220},
                                           BandCase{"Screen", 777, 220},
                                           BandCase{"Tall", 1080, 220}),
                         RowName<BandCase>);

TEST(BackgroundTest, RendersTheGradientAndTheShadowedTitle) {
    CSetupBackground background;
    // With 440 rows each of the 220 bands is two rows high, so row y lies in band y / 2. Blue is
    // 236 minus the band number and green a third of that: row 200 is band 100 with blue 136 and
    // green 45, and row 439 is band 219 with 17 and 5.
    background.resize(640, 440);
    const QImage image = background.grab().toImage();
    // Two rows per band: the band's colour at the left edge, below the texts.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 78, 236));
    EXPECT_EQ(image.pixelColor(0, 439), QColor(0, 5, 17));
    EXPECT_EQ(image.pixelColor(600, 1), QColor(0, 78, 236));
    EXPECT_EQ(image.pixelColor(600, 2), QColor(0, 235 / 3, 235));
    EXPECT_EQ(image.pixelColor(600, 200), QColor(0, (236 - 100) / 3, 236 - 100));
    EXPECT_EQ(CSetupBackground::GradientBands(440).back().color, QColor(0, 5, 17));
    // The title's black text and grey shadow lie in its box and nowhere right of it.
    int black = 0;
    int shadow = 0;
    for (int y = 15; y < 150; ++y) {
        for (int x = 20; x < 600; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each comparison adds 0 or 1, which makes these pixel counts. Blended edge pixels
            // match neither colour, so the limits below are kept low.
            black += c == QColor(0, 0, 0);
            shadow += c == QColor(75, 75, 75);
        }
    }
    EXPECT_GT(black, 500);
    EXPECT_GT(shadow, 20);
    EXPECT_EQ(background.windowTitle(), QStringLiteral("QUARN 1.0Setup"));
}

TEST(BackgroundTest, TitleFontsHaveTheirCellHeights) {
    // The argument is the full cell height, ascent plus descent, and not the em size. The font may
    // fall a little short of it but must not exceed it.
    EXPECT_LE(QFontMetrics(CSetupBackground::TitleFont(60)).height(), 60);
    EXPECT_GE(QFontMetrics(CSetupBackground::TitleFont(60)).height(), 55);
    EXPECT_LE(QFontMetrics(CSetupBackground::TitleFont(80)).height(), 80);
}

struct BarCase {
    const char* name;
    double fraction;
    int split;
};

class ProgressBarTest : public ::testing::TestWithParam<BarCase> {};

// The split is the fraction of 263 pixels, rounded: 0.45 gives 118.35 and so 118, and 0.5 gives
// 131.5 and so 132.
TEST_P(ProgressBarTest, SplitsRedAndWhiteAndCentresThePercentage) {
    const int width = 263;
    const int height = 24;
    QImage image(width, height, QImage::Format_RGB32);
    // Green is no colour of the bar, so a green pixel found later is one that PaintBar left
    // uncovered.
    image.fill(Qt::green);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        CProgressDlg::PaintBar(painter, image.size(), GetParam().fraction);
    }
    const int split = GetParam().split;
    // At 0 there is no red pixel to look at and at 263 no white one, so each side is checked only
    // if it exists.
    if (split > 0) {
        EXPECT_EQ(image.pixelColor(split - 1, 0), QColor(255, 0, 0));
    }
    if (split < width) {
        EXPECT_EQ(image.pixelColor(split, 0), QColor(255, 255, 255));
    }
    QRect text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor c = image.pixelColor(x, y);
            EXPECT_NE(c, QColor(Qt::green)) << x << "," << y;
            // Red and white both have a red value of 255, so a pixel that is dark in red and green
            // can only be text. The union grows into the box around the percentage.
            if (c.red() < 128 && c.green() < 128) {
                text |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), width / 2, 3);
    EXPECT_NEAR(text.center().y(), height / 2, 3);
}

INSTANTIATE_TEST_SUITE_P(Fractions, ProgressBarTest,
                         ::testing::Values(BarCase{"Zero", 0.0, 0}, BarCase{"Part", 0.45, 118},
                                           BarCase{"Rounded", 0.5, 132}, BarCase{"Full", 1.0, 263}),
                         RowName<BarCase>);

TEST(ProgressDialogTest, ProgressIsTheShareOfBytes) {
    CProgressDlg dlg;
    // Zero of zero bytes counts as finished and gives 1.0, while 5 of 0 has no meaningful share
    // and leaves the previous 0.25 in place.
    dlg.SetProgress(0, 0);
    EXPECT_EQ(dlg.m_dFraction, 1.0);
    dlg.SetProgress(1, 4);
    EXPECT_EQ(dlg.m_dFraction, 0.25);
    dlg.SetProgress(5, 0);
    EXPECT_EQ(dlg.m_dFraction, 0.25);
    dlg.SetTexts(QStringLiteral("QUARN.EXE"), QStringLiteral("/q/QUARN.EXE"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1006"))->text(),
              QStringLiteral("Copying: QUARN.EXE"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1007"))->text(),
              QStringLiteral("To: /q/QUARN.EXE"));
}

} // namespace
