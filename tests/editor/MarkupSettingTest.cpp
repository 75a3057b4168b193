/*
 * Starts the program on settings stores of different content and checks which markup it comes up
 * in, what the menu shows for it and what the store holds after closing. Stored values go in
 * first, start() builds the window on them, leave() closes it, and only then is the store read
 * back. A table covers the choice at start-up; a second test switches through the menu over two
 * runs that share one settings folder.
 */
#include "MainFixture.h"
#include "shell/MenuNames.h"

#include <QMenu>

namespace {

class MarkupSetting : public MainFixture {
protected:
    // Ends the run inside the test body. With datachanged cleared there is no unsaved document to
    // ask about, and resetting main lets the test start a second run or leaves TearDown nothing to
    // close.
    void leave() {
        for (Child* d : main->documents()) {
            d->datachanged = false;
        }
        main->close();
        main.reset();
    }
    bool checked(const QString& item) { return main->menu_item(item)->isChecked(); }
};

struct StoreCase {
    const char* name;
    // What an earlier run left in the store; nothing for a first run.
    QList<std::pair<QString, QString>> stored;
    Markup expected;
};

class MarkupOnStart : public MarkupSetting, public testing::WithParamInterface<StoreCase> {};

TEST_P(MarkupOnStart, FollowsWhatTheStoreHolds) {
    // Without this, start() would store "classic" itself for a case that holds no markup, and
    // FirstRun would no longer begin with an empty store.
    classicMarkup = false;
    for (const auto& [key, value] : GetParam().stored) {
        stored(key, value);
    }
    Main& m = start();
    EXPECT_EQ(m.markup(), GetParam().expected);
    EXPECT_EQ(checked(MenuItem::MarkupHtml5), GetParam().expected == Markup::Html5);
    EXPECT_EQ(checked(MenuItem::MarkupClassic), GetParam().expected == Markup::Classic);
    leave();
    EXPECT_EQ(storedValue("markup").toString(),
              GetParam().expected == Markup::Html5 ? "html5" : "classic");
}

// An empty store starts in HTML5, but one that holds only a font name starts in Classic. "Classic"
// is accepted despite its capital and is written back as "classic"; "xhtml" is not recognised and
// ends as "html5".
INSTANTIATE_TEST_SUITE_P(
    Table, MarkupOnStart,
    testing::Values(StoreCase{"FirstRun", {}, Markup::Html5},
                    StoreCase{"EarlierUser", {{"fontname", "Courier New"}}, Markup::Classic},
                    StoreCase{
                        "ChoseHtml5", {{"fontname", "Arial"}, {"markup", "html5"}}, Markup::Html5},
                    StoreCase{"ChoseClassic", {{"markup", "Classic"}}, Markup::Classic},
                    StoreCase{"UnknownValue", {{"markup", "xhtml"}}, Markup::Html5}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MarkupSetting, TheSetupMenuSwitchesItAndTheChoiceIsKept) {
    classicMarkup = false;
    Main& m = start();
    QMenu* markup = m.findChild<QMenu*>(QString(MenuItem::Markup));
    ASSERT_NE(markup, nullptr);
    EXPECT_EQ(markup->title(), "&Markup");
    ASSERT_EQ(markup->actions().size(), 2);
    EXPECT_EQ(markup->actions()[0]->text(), "&HTML5");
    EXPECT_EQ(markup->actions()[1]->text(), "&Classic");
    trigger(MenuItem::MarkupClassic);
    EXPECT_EQ(m.markup(), Markup::Classic);
    EXPECT_FALSE(checked(MenuItem::MarkupHtml5));
    // Choosing the checked one again keeps it.
    trigger(MenuItem::MarkupClassic);
    EXPECT_TRUE(checked(MenuItem::MarkupClassic));
    leave();
    EXPECT_EQ(storedValue("markup").toString(), "classic");

    Main& again = start();
    EXPECT_EQ(again.markup(), Markup::Classic);
    trigger(MenuItem::MarkupHtml5);
    EXPECT_TRUE(checked(MenuItem::MarkupHtml5));
    EXPECT_FALSE(checked(MenuItem::MarkupClassic));
    leave();
    EXPECT_EQ(storedValue("markup").toString(), "html5");
}

} // namespace
