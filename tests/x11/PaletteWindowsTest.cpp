#include "X11Fixture.h"
#include "tags/Palette.h"
#include "tags/TabStrip.h"

#include <QApplication>

namespace {

class PaletteWindows : public X11Fixture {
protected:
    Palette& chosen(int n) {
        trigger(QStringLiteral("tags(%1)").arg(n));
        Palette* x = main->palette(n);
        EXPECT_NE(x, nullptr);
        framed(*x);
        return *x;
    }
    static QPoint centre(const TabStrip& strip, const QString& caption) {
        for (int i = 0; i < strip.count(); ++i) {
            if (strip.tabText(i) == caption) {
                return strip.tabRect(i).center();
            }
        }
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return {};
    }
};

// Also run with no window manager at all (scripts/x11-tests.sh).
using KeyboardFocus = PaletteWindows;

TEST_F(KeyboardFocus, AClickOnAPaletteTabLeavesTheKeysWithTheDocument) {
    Main& m = startFramed();
    TabStrip& strip = *chosen(1).strip();
    const QStringList tabs = {"<Br>", "Bold", "<P>", "Italic"};
    // What the document should hold: each tab's template goes in at the caret, the caret
    // ends at its marker, and a typed key follows there.
    QString expected;
    int caret = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const QString caption = tabs[i % tabs.size()];
        const QString tag = strip.tag(strip.tabAt(centre(strip, caption)));
        const qsizetype marker = tag.indexOf(u'|');
        expected.insert(caret, QString(tag).remove(u'|'));
        caret += static_cast<int>(marker < 0 ? tag.size() : marker);
        ASSERT_TRUE(RealX::click(&strip, centre(strip, caption), 1));
        ASSERT_TRUE(reaches([&] { return rtb().text() == expected; }))
            << rtb().text().toStdString();
        ASSERT_TRUE(RealX::type("x"));
        expected.insert(caret++, u'x');
        ASSERT_TRUE(reaches([&] { return rtb().text() == expected; }))
            << "the key went elsewhere; active window: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                             : QStringLiteral("none"))
                   .toStdString();
        EXPECT_EQ(QApplication::activeWindow(), &m);
    }
}

} // namespace
