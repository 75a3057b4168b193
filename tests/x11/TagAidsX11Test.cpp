#include "X11Fixture.h"
#include "shell/MenuNames.h"

// The tag aids under real keys: the keyboard's "<" and ">" through the window manager reach
// the document as they would a user's.

namespace {

class TagAidsX11 : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        tagAids = true;
    }
};

TEST_F(TagAidsX11, TypedTagsClosedAndCompletedAndUndoneWithTheirKeys) {
    startFramed();
    ASSERT_TRUE(RealX::type("<ul><li>one</"));
    ASSERT_TRUE(reaches([&] { return rtb().text() == "<ul><li>one</li></ul>"; }))
        << rtb().text().toStdString();
    EXPECT_EQ(rtb().selStart(), 16);
    trigger(MenuItem::Undo);
    EXPECT_EQ(rtb().text(), "");
}

TEST_F(TagAidsX11, MatchingTagReachedAndRenamedByKeys) {
    startFramed();
    ASSERT_TRUE(RealX::type("<div>x"));
    ASSERT_TRUE(reaches([&] { return rtb().text() == "<div>x</div>"; }))
        << rtb().text().toStdString();
    // Into the end tag, and from there to its partner.
    ASSERT_TRUE(RealX::xdotool({"key", "Right", "ctrl+m"}));
    ASSERT_TRUE(reaches([&] { return rtb().selStart() == 1; })) << rtb().selStart();
    EXPECT_TRUE(reaches([&] { return rtb().extraSelections().size() == 2; }));
    ASSERT_TRUE(RealX::xdotool(
        {"key", "Right", "Right", "Right", "BackSpace", "BackSpace", "BackSpace", "p"}));
    EXPECT_TRUE(reaches([&] { return rtb().text() == "<p>x</p>"; })) << rtb().text().toStdString();
}

} // namespace
