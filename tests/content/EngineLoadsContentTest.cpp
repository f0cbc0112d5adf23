// Loads every sheet, frame, picture, layout and sound of the generated content through the
// engine itself, as the game will: nothing may be missing or unreadable.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlAudio.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/LayoutReader.h"

namespace {

// If the manifest cannot be opened or parsed, the document stays null, which SetUp() catches with
// its IsObject() test.
rapidjson::Document readManifest()
{
    std::ifstream in(std::string(ZERAV_BINARY_DIR) + "/content/content-manifest.json");
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document d;
    d.Parse(ss.str().c_str());
    return d;
}

class EngineLoadsContent : public ::testing::Test {
protected:
    // The file utilities are shared between tests, so the count of missing names is reset for each
    // test to answer only for its own lookups.
    void SetUp() override
    {
        manifest_ = readManifest();
        ASSERT_TRUE(manifest_.IsObject()) << "no content manifest: was the content generated?";
        eng::FileUtils::getInstance().resetMissing();
    }
    // Catches failed lookups the test body did not assert on, and puts their names in the failure
    // message.
    void TearDown() override
    {
        auto& files = eng::FileUtils::getInstance();
        std::string names;
        for (const auto& n : files.getMissingNames()) {
            names += n + " ";
        }
        EXPECT_EQ(files.getMissingCount(), 0) << names;
    }

    // Points the headless app at the content paths derived from the source and build folders.
    eng::HeadlessOptions options()
    {
        eng::HeadlessOptions o;
        o.searchPaths = eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR);
        return o;
    }

    rapidjson::Document manifest_;
};

TEST_F(EngineLoadsContent, EverySheetWithEveryFrameAtItsSize)
{
    eng::HeadlessApp app(options());
    auto& frames = eng::SpriteFrameCache::getInstance();
    int count = 0;
    for (const auto& sheet : manifest_["sheets"].GetArray()) {
        std::string plist = sheet["plist"].GetString();
        frames.addSpriteFramesWithFile(plist);
        ASSERT_TRUE(frames.isSpriteFramesWithFileLoaded(plist)) << plist;
        for (const auto& f : sheet["frames"].GetArray()) {
            // Creating the sprite by name goes through the frame cache, so this covers both the
            // registration of the name and the size a sprite takes from it.
            auto sprite = eng::Sprite::createWithSpriteFrameName(f["name"].GetString());
            ASSERT_TRUE(sprite) << f["name"].GetString();
            EXPECT_EQ(sprite->getContentSize(), eng::Size(f["size"][0].GetFloat(), f["size"][1].GetFloat()))
                << f["name"].GetString();
            ++count;
        }
    }
    // Keeps an empty or badly shortened manifest from passing just because the loops had little to
    // do.
    EXPECT_GT(count, 1000);
}

TEST_F(EngineLoadsContent, EveryPictureAtItsSize)
{
    eng::HeadlessApp app(options());
    for (const auto& pic : manifest_["pictures"].GetArray()) {
        std::string file = pic["file"].GetString();
        auto texture = eng::TextureCache::getInstance().addImage(file);
        ASSERT_TRUE(texture) << file;
        EXPECT_EQ(texture->getPixelsWide(), pic["size"][0].GetInt()) << file;
        EXPECT_EQ(texture->getPixelsHigh(), pic["size"][1].GetInt()) << file;
    }
}

TEST_F(EngineLoadsContent, EveryLayoutBuildsWithoutWarnings)
{
    eng::HeadlessApp app(options());
    // Started after the app is built, so messages from its start-up do not count against the
    // layouts.
    eng::log::startCapture();
    for (const auto& layout : manifest_["layouts"].GetArray()) {
        std::string file = layout.GetString();
        auto root = eng::ui::LayoutReader::createNodeWithFile(file);
        ASSERT_TRUE(root) << file;
        // A root without children would mean that the layout was opened but nothing was built from
        // it.
        EXPECT_GT(root->getChildrenCount(), 0u) << file;
    }
    // The reader logs every field it cannot use; generated layouts have none.
    std::string log = eng::log::takeCaptured();
    EXPECT_EQ(log, "");
}

TEST_F(EngineLoadsContent, EverySoundDecodes)
{
    // Must come before the device is created. The last argument, 0, keeps a driver already chosen
    // in the environment; otherwise the dummy one lets the test run on machines without sound.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = eng::createSdlAudioDevice();
    ASSERT_TRUE(device) << "no SDL audio device, even the dummy one";
    auto& files = eng::FileUtils::getInstance();
    // No HeadlessApp is made here, so the search paths have to be set by hand.
    files.setSearchPaths(eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR));
    for (const auto& sound : manifest_["sounds"].GetArray()) {
        std::string name = sound.GetString();
        std::string path = files.fullPathForFilename(name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_TRUE(device->preload(name, path)) << name;
    }
}

}  // namespace
