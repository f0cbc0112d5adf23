/*
 * Checks when a text label is measured, drawn and drawn again, using getRenderCount as the
 * witness. Each test puts a node in the fixture's scene and runs frames with app->step(), because
 * rendering waits for a frame. The counts are running totals, so an expectation depends on the
 * changes and steps before it.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng::ui::testing {
namespace {

TEST_F(UiTest, TextIsRenderedAgainOnlyWhenStringFontOrSizeChange)
{
    RefPtr<Text> t = Text::create("3", "", 24);
    t->setPosition(640, 360);
    scene->addChild(t.get());
    EXPECT_GT(t->getContentSize().width, 0);
    EXPECT_EQ(t->getRenderCount(), 0);  // nothing until it is drawn
    app->step(3);
    EXPECT_EQ(t->getRenderCount(), 1);

    // An equal string and a new colour both leave the count at 1: the colour is not part of what
    // makes a rendering stale.
    t->setString("3");
    t->setTextColor(Color3B{255, 0, 0});
    t->setFontSize(24.2f);  // the same point size
    app->step();
    EXPECT_EQ(t->getRenderCount(), 1);

    float narrow = t->getContentSize().width;
    t->setString("333");
    EXPECT_GT(t->getContentSize().width, narrow);  // measured at once, before drawing
    app->step();
    EXPECT_EQ(t->getRenderCount(), 2);
    float small = t->getContentSize().height;
    t->setFontSize(48);
    app->step();
    EXPECT_EQ(t->getRenderCount(), 3);
    EXPECT_GT(t->getContentSize().height, small);
    // Several changes between two frames cost one rendering.
    t->setString("a");
    t->setString("b");
    t->setFontSize(30);
    app->step();
    EXPECT_EQ(t->getRenderCount(), 4);

    // The tree dump reports the string.
    EXPECT_NE(app->dumpTree().find("\"b\""), std::string::npos);
}

TEST_F(UiTest, MissingFontFallsBackToTheDefaultWithALogLine)
{
    // Capture starts before the text is created, so the message is caught whether the font is
    // looked up at creation or at the first frame.
    log::startCapture();
    RefPtr<Text> t = Text::create("Yes", "Resourse/NoSuchFont.ttf", 35);
    scene->addChild(t.get());
    app->step();
    std::string lines = log::takeCaptured();
    EXPECT_NE(lines.find("font Resourse/NoSuchFont.ttf not found"), std::string::npos) << lines;
    EXPECT_GT(t->getContentSize().width, 0);
    EXPECT_EQ(t->getRenderCount(), 1);
    EXPECT_FALSE(defaultFontPath().empty());
}

TEST_F(UiTest, ButtonTitleIsDrawnWithTheButton)
{
    RefPtr<Button> b = Button::create("red.png", "red.png", "red.png");
    b->setTitleFontName("Resourse/NoSuchFont.ttf");
    b->setTitleFontSize(35);
    b->setTitleText("No");
    b->setPosition(640, 360);
    scene->addChild(b.get());
    app->step(2);
    // One rendering over two frames: the three title setters together cost one, and the second
    // frame reuses it.
    EXPECT_EQ(b->getTitleRenderer()->getRenderCount(), 1);
    EXPECT_EQ(b->getTitleText(), "No");
    EXPECT_NE(app->dumpTree().find("\"No\""), std::string::npos);
}

}  // namespace
}  // namespace eng::ui::testing
