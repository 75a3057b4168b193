#pragma once

#include "MainFixture.h"
#include "tags/Palette.h"
#include "tags/TabStrip.h"
#include "tags/TagsController.h"

// A main window in the chosen markup, with its palettes clicked the way the mouse clicks them and
// a page given with the caret where "^" stands.
class Html5PaletteFixture : public MainFixture {
protected:
    Main& startIn(Markup m) {
        classicMarkup = false;
        stored("markup", m == Markup::Html5 ? "html5" : "classic");
        return start();
    }
    TabStrip& strip(int n) {
        trigger(QStringLiteral("tags(%1)").arg(n));
        Palette* x = main->tags().palette(n);
        EXPECT_NE(x, nullptr);
        return *x->strip();
    }
    static int tabIndex(const TabStrip& s, const QString& caption) {
        for (int i = 0; i < s.count(); ++i) {
            if (s.tabText(i) == caption) {
                return i;
            }
        }
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return -1;
    }
    // Pressed and released on the tab, as the mouse does it, once the strip has scrolled it
    // into sight: a palette is at most two thirds of the screen wide.
    void click(int palette, const QString& caption) {
        TabStrip& s = strip(palette);
        const int i = tabIndex(s, caption);
        s.setCurrentIndex(i);
        const QPoint at = s.tabRect(i).center();
        ASSERT_EQ(s.tabAt(at), i) << caption.toStdString() << " is out of sight";
        QTest::mousePress(&s, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, at);
    }
    void page(const QString& text) {
        const qsizetype caret = text.indexOf(u'^');
        rtb().setText(QString(text).remove(caret, 1));
        rtb().setSelStart(static_cast<int>(caret));
        rtb().setSelLength(0);
    }
};
