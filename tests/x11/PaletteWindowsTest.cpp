#include "OtherProgram.h"
#include "X11Fixture.h"
#include "search/Find_dialog.h"
#include "search/SearchController.h"
#include "tags/Palette.h"
#include "tags/PaletteTable.h"
#include "tags/TabStrip.h"
#include "tags/Tab_dialog.h"
#include "tags/TagsController.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <algorithm>
#include <functional>

namespace {

class PaletteWindows : public X11Fixture {
protected:
    Palette& chosen(int n) {
        trigger(QStringLiteral("tags(%1)").arg(n));
        Palette* x = main->tags().palette(n);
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
    // Twenty rounds take each of the four tabs five times, every round starting from the text and
    // caret the last one left. A failed round therefore ends the test, as the later expectations
    // would be wrong too.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const QString caption = tabs[i % tabs.size()];
        const QString tag = strip.tag(strip.tabAt(centre(strip, caption)));
        // The bar marks the caret's place and is not inserted. A template "ab|cd" at caret 0 gives
        // "abcd" and caret 2; the typed x then makes it "abxcd" with caret 3. Without a bar the
        // caret goes behind the whole template.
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
        // The click must not make the palette the active window, even though the key has arrived
        // in the right place.
        EXPECT_EQ(QApplication::activeWindow(), &m);
    }
}

} // namespace

namespace {

TEST_F(PaletteWindows, OpenPalettesLieOneAboveTheOtherWithAllTheirTabsInSight) {
    // Stored before the program starts, so that it is there when the program sets up its palettes.
    stored("usertabs_ca0", "Mine");
    startFramed();
    QList<const Palette*> open;
    for (int n = 0; n < PaletteTable::kCount; ++n) {
        open << &chosen(n);
    }
    // Each palette's frame sits right on top of the one before: stacked by the real height of
    // a framed palette, none covers another.
    const QRect first = RealX::frame(open[0]);
    for (int n = 0; n < open.size(); ++n) {
        SCOPED_TRACE(n);
        const QRect frame = RealX::frame(open[n]);
        EXPECT_EQ(frame.x(), first.x());
        // With the first frame at y 600 and 100 high, palette 2 is expected at y 400, give or take
        // one pixel.
        EXPECT_NEAR(frame.y(), first.y() - n * first.height(), 1);
        // Comparing with the earlier palettes only is enough to test each pair once.
        for (int k = 0; k < n; ++k) {
            EXPECT_FALSE(frame.intersects(RealX::frame(open[k]))) << "covers palette " << k;
        }
    }
}

TEST_F(PaletteWindows, APaletteLeavesTheMainWindowsOwnWidgetsWithoutWindowsOfTheirOwn) {
    Main& m = startFramed();
    chosen(0);
    // The palette's window type is written without asking Qt for its window ahead of time,
    // which would have given every widget beside it, in the main window, a native window.
    for (const QWidget* w : m.findChildren<QWidget*>()) {
        if (!w->isWindow()) {
            EXPECT_EQ(w->internalWinId(), 0U)
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

// The palettes, and Find kept above them, are the main window's own tool windows: another
// program's window brought forward comes up over them as over the main window, and a click
// back into the program brings them up again above the main window, Find above the palettes.
TEST_F(PaletteWindows, AnotherProgramsWindowBroughtForwardLiesAboveThePalettes) {
    Main& m = startFramed();
    QList<const QWidget*> ours;
    QRect covered;
    for (int n = 0; n < 3; ++n) {
        ours << &chosen(n);
        covered |= RealX::frame(ours.back());
    }
    trigger("Find");
    ours << m.search().find_dialog();
    framed(*m.search().find_dialog());
    for (const QWidget* w : std::as_const(ours)) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(RealX::transientFor(w), RealX::windowId(&m));
        EXPECT_FALSE(RealX::keptAbove(w));
    }
    // Whether every one of them lies above, or below, the window at that stacking index.
    const auto allAbove = [&](int index) {
        return std::all_of(ours.cbegin(), ours.cend(),
                           [&](const QWidget* w) { return RealX::stackingIndex(w) > index; });
    };
    const auto allBelow = [&](int index) {
        return std::all_of(ours.cbegin(), ours.cend(), [&](const QWidget* w) {
            return RealX::stackingIndex(w) >= 0 && RealX::stackingIndex(w) < index;
        });
    };
    // Over the palettes, clear of the main window's right-hand part.
    OtherProgram other(covered.adjusted(-20, -20, 20, 20));
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(reaches([&] { return RealX::stackingIndex(other.window()) >= 0; }));
    other.bringForward();
    EXPECT_TRUE(reaches([&] { return allBelow(RealX::stackingIndex(other.window())); }))
        << "a palette or Find lies above the other program's window";
    EXPECT_GT(RealX::stackingIndex(other.window()), RealX::stackingIndex(&m));

    QWidget* status = m.statusBar();
    ASSERT_TRUE(RealX::click(status, QPoint(status->width() - 10, status->height() / 2), 1));
    EXPECT_TRUE(reaches([&] {
        return RealX::stackingIndex(&m) > RealX::stackingIndex(other.window()) &&
               allAbove(RealX::stackingIndex(&m));
    }));
    for (int n = 0; n < 3; ++n) {
        EXPECT_LT(RealX::stackingIndex(main->tags().palette(n)),
                  RealX::stackingIndex(m.search().find_dialog()));
    }
}

struct RaiseCase {
    const char* name;
    bool byCategoryStrip;
};

TEST_F(PaletteWindows, APaletteChosenAgainComesToTheTop) {
    const QList<RaiseCase> cases = {{"from the Tags & Tools menu", false},
                                    {"from the category strip", true}};
    Main& m = startFramed();
    Palette& styles = chosen(1);
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fonts, chosen last, is dragged over the Styles palette.
        Palette& fonts = chosen(4);
        fonts.move(RealX::frame(&styles).topLeft());
        ASSERT_TRUE(
            reaches([&] { return RealX::frame(&fonts).contains(RealX::frame(&styles).center()); }));
        ASSERT_GT(RealX::stackingIndex(&fonts), RealX::stackingIndex(&styles));
        if (c.byCategoryStrip) {
            ASSERT_TRUE(RealX::click(m.tags().TabStrip1, centre(*m.tags().TabStrip1, "Styles"), 1));
        } else {
            trigger("tags(1)");
        }
        EXPECT_TRUE(
            reaches([&] { return RealX::stackingIndex(&styles) > RealX::stackingIndex(&fonts); }));
    }
}

struct ButtonsCase {
    const char* name;
    // Brings the window up and returns it, or null if it did not appear.
    std::function<QWidget*(Main&)> open;
    // Whether the window manager itself must offer no minimise: openbox ignores the hints of
    // dialogs on that point (its own policy), and keeps it away only from toolbars.
    bool toolbar;
};

TEST_F(PaletteWindows, PalettesAndFixedDialogsHaveNoMinimiseOrMaximiseButton) {
    // The Motif hints' functions and decorations for minimise and maximise.
    constexpr unsigned long kFunctions = 0x08 | 0x10;
    constexpr unsigned long kDecorations = 0x20 | 0x40;
    const QList<ButtonsCase> cases = {
        {"palette",
         [](Main& m) {
             m.menu_item("tags(0)")->trigger();
             return static_cast<QWidget*>(m.tags().palette(0));
         },
         true},
        {"About box",
         [](Main& m) {
             m.menu_item("About")->trigger();
             return m.findChild<QWidget*>("AboutDlg");
         },
         false},
        {"Custom Commands dialog",
         [](Main& m) {
             m.menu_item("DefComs")->trigger();
             return static_cast<QWidget*>(m.tags().tab_dialog());
         },
         false},
    };
    Main& m = startFramed();
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.open(m);
        ASSERT_NE(w, nullptr);
        framed(*w);
        const QList<unsigned long> hints = RealX::motifHints(w);
        ASSERT_EQ(hints.size(), 5);
        EXPECT_EQ(hints[1] & kFunctions, 0U);
        EXPECT_EQ(hints[2] & kDecorations, 0U);
        const QStringList actions = RealX::allowedActions(w);
        EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE"));
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT"));
        EXPECT_EQ(actions.contains("_NET_WM_ACTION_MINIMIZE"), !c.toolbar);
    }
}

} // namespace
