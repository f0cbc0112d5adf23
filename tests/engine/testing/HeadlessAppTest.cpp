/*
 * Checks that a headless run is repeatable: the same seed and the same frames must give identical
 * screenshot bytes and an identical tree dump. run() scripts such a session with squares whose
 * start, colour and drift come from the shared random generator, and returns the shot and the dump
 * for comparison. The other tests pin the exact text of a dump, in memory and on disk, and the
 * number of frames that advance() runs for a given time.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/TreeDump.h"

namespace {

using eng::HeadlessApp;
using eng::Node;
using eng::RefPtr;
using eng::Scene;

// Binary mode keeps newline translation from altering the bytes. A file that cannot be opened
// gives an empty string rather than an error, so callers have to check the content.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A coloured square that wanders by the shared random generator each frame.
class Wanderer : public Node {
public:
    bool init() override
    {
        setContentSize({40, 40});
        setAnchorPoint({0.5f, 0.5f});
        setPosition(eng::Random::realBetween(0, 1280), eng::Random::realBetween(0, 720));
        color_ = {static_cast<uint8_t>(eng::Random::intBetween(0, 255)), 200, 80, 255};
        scheduleUpdate();
        return true;
    }
    void update(float dt) override
    {
        // Scaling by dt makes these speeds per second: at 1/60 s a frame the drift is at most 1
        // unit on each axis and the turn is 1.5.
        setPosition(getPosition() + eng::Vec2(eng::Random::realBetween(-60, 60), eng::Random::realBetween(-60, 60)) * dt);
        setRotation(getRotation() + 90 * dt);
    }
    void draw(eng::Renderer& r, const eng::AffineTransform& world) override
    {
        // Alpha comes from getDrawOpacity(), not from the 255 stored in color_.
        r.drawSolidRect(eng::Rect(0, 0, 40, 40), world, {color_.r, color_.g, color_.b, getDrawOpacity()});
    }

private:
    eng::Color4B color_;
};

// One scripted run: wandering squares, a fade to a second scene midway, a shot and a tree.
std::pair<std::string, std::string> run(uint32_t seed)
{
    eng::HeadlessOptions options;
    options.seed = seed;
    // The app gets its seed before any square exists, because Wanderer::init already draws from
    // the generator.
    HeadlessApp app(options);
    auto first = Scene::create();
    for (int i = 0; i < 20; ++i) {
        first->addChild(eng::makeRef<Wanderer>(), i % 3);
    }
    app.director().runWithScene(first);
    app.step(30);
    auto second = Scene::create();
    for (int i = 0; i < 5; ++i) {
        second->addChild(eng::makeRef<Wanderer>());
    }
    app.director().replaceScene(eng::TransitionFade::create(0.5f, second));
    // Twenty frames of 1/60 s are 0.333 s, past the middle (0.25 s) of the 0.5 s fade.
    app.step(20);  // mid-fade, on the way back from black
    std::string png = app.writablePath() + "shot.png";
    EXPECT_TRUE(app.shot(png));
    // No frame runs between the shot and the dump, so both describe the same moment.
    return {readAll(png), app.dumpTree()};
}

TEST(HeadlessRun, SameSeedAndStepGiveTheSameBytes)
{
    auto a = run(7);
    auto b = run(7);
    // Stops the test before substr if the shot could not be read.
    ASSERT_GT(a.first.size(), 100u);
    EXPECT_EQ(a.first.substr(1, 3), "PNG");
    // Compared as a bool so that a mismatch prints the short message, not the binary content.
    EXPECT_TRUE(a.first == b.first) << "shots differ";
    EXPECT_EQ(a.second, b.second);
    auto c = run(8);
    EXPECT_NE(a.second, c.second);
}

TEST(HeadlessRun, TreeDumpHasAFixedLayout)
{
    HeadlessApp app;
    auto scene = Scene::create();
    auto child = Node::create();
    child->setName("hud \"top\"");
    child->setTag(3);
    // Rounding to three decimals gives 12.346, and -0.0001 must come out as 0.000 without a minus
    // sign.
    child->setPosition(12.34567f, -0.0001f);
    child->setOpacity(128);
    child->setVisible(false);
    scene->addChild(child, 2);
    // Added last but with the lower z, so the dump has to list it first.
    scene->addChild(Node::create(), -1);
    app.director().runWithScene(scene);
    const char* expected = R"({
  "type": "Scene",
  "name": "",
  "tag": -1,
  "position": [0.000, 0.000],
  "z": 0,
  "visible": true,
  "opacity": 255,
  "picture": "",
  "text": "",
  "children": [
    {
      "type": "Node",
      "name": "",
      "tag": -1,
      "position": [0.000, 0.000],
      "z": -1,
      "visible": true,
      "opacity": 255,
      "picture": "",
      "text": "",
      "children": []
    },
    {
      "type": "Node",
      "name": "hud \"top\"",
      "tag": 3,
      "position": [12.346, 0.000],
      "z": 2,
      "visible": false,
      "opacity": 128,
      "picture": "",
      "text": "",
      "children": []
    }
  ]
}
)";
    EXPECT_EQ(app.dumpTree(), expected);
    std::string path = app.writablePath() + "tree.json";
    ASSERT_TRUE(app.dumpTree(path));
    EXPECT_EQ(readAll(path), expected);
}

TEST(HeadlessRun, AdvanceRunsTheFramesThatCoverTheTime)
{
    HeadlessApp app;
    app.director().runWithScene(Scene::create());
    // At 60 frames a second this is exactly 60 frames; the 0.25 s below adds 15, for a total of
    // 75.
    app.advance(1.0);
    EXPECT_EQ(app.director().getTotalFrames(), 60u);
    app.advance(0.25);
    EXPECT_EQ(app.director().getTotalFrames(), 75u);
}

}  // namespace
