#include "MainFixture.h"
#include "conversions/ConversionsController.h"
#include "conversions/DragDrop_Dialog.h"
#include "search/Find_dialog.h"
#include "search/Replace_dialog.h"
#include "search/SearchController.h"
#include "tags/Tab_dialog.h"
#include "tags/TagsController.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace {

// Escape in each of the program's modeless dialogs closes it as its Close button does: the
// keyboard goes back to the document and nothing typed into the dialog is lost.
struct EscapeCase {
    const char* name;
    std::function<QWidget*(Main&)> open;
    // The box the user types into before Escape, and where what was typed is kept afterwards;
    // none for a dialog that takes no typing.
    std::function<QLineEdit*(QWidget&)> box;
    std::function<QString(Main&)> kept;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeKey : public MainFixture, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeKey, ClosesTheDialogAsItsCloseButtonDoes) {
    Main& m = start();
    type("some text");
    const EscapeCase& c = GetParam();
    QPointer<QWidget> w = c.open(m);
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(w->isVisible());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    if (c.box) {
        QLineEdit* box = c.box(*w);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, "typed");
    }
    // The key comes through the window, as the window system's keys do, to the control that
    // holds the keyboard.
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(m.focusWidget(), &rtb());
    EXPECT_EQ(rtb().text(), "some text");
    if (c.kept) {
        EXPECT_EQ(c.kept(m), "typed");
    }
}

QLineEdit* searchBox(QWidget& w) {
    return w.findChild<QComboBox*>("Combo1")->lineEdit();
}

INSTANTIATE_TEST_SUITE_P(
    ModelessDialogs, EscapeKey,
    testing::Values(EscapeCase{"Find",
                               [](Main& m) {
                                   m.menu_item("Find")->trigger();
                                   return static_cast<QWidget*>(m.search().find_dialog());
                               },
                               searchBox,
                               [](Main& m) { return m.search().find_dialog()->last_search; }},
                    EscapeCase{"Replace",
                               [](Main& m) {
                                   m.menu_item("Replace")->trigger();
                                   return static_cast<QWidget*>(m.search().replace_dialog());
                               },
                               searchBox,
                               [](Main& m) { return m.search().replace_dialog()->last_search; }},
                    EscapeCase{"Mailbox",
                               [](Main& m) {
                                   m.menu_item("OpenDragDrop")->trigger();
                                   return static_cast<QWidget*>(m.conversions().drag_drop_dialog());
                               },
                               nullptr, nullptr},
                    EscapeCase{"CustomCommands",
                               [](Main& m) {
                                   m.menu_item("DefComs")->trigger();
                                   return static_cast<QWidget*>(m.tags().tab_dialog());
                               },
                               [](QWidget& w) { return static_cast<Tab_dialog&>(w).V_caption; },
                               [](Main& m) { return m.tags().user_commands.entries[0].caption; }},
                    EscapeCase{"About",
                               [](Main& m) {
                                   m.menu_item("About")->trigger();
                                   return m.findChild<QWidget*>("AboutDlg");
                               },
                               nullptr, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
