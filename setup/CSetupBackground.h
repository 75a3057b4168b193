#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

// The full-screen backdrop of the wizard: a vertical gradient from blue to almost black with
// the maker's name and the title in large serif type with a drop shadow. The owner of every
// wizard page; takes no input of its own.
class CSetupBackground : public QWidget {
    Q_OBJECT
public:
    // A run of rows painted in one colour.
    struct Band {
        int top;
        int height;
        QColor color;
    };

    CSetupBackground();

    // Covers the screen, frame included, and shows the window.
    void Create();

    // The gradient for a client area height rows high: 220 bands, or one per row when lower.
    static std::vector<Band> GradientBands(int height);
    // Serif font whose character cell is cellHeight pixels high.
    static QFont TitleFont(int cellHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
};
