/*
 * Checks which file, kind and playing settings Audio asks the engine for, with no sound made.
 * SetUp puts a recorder in place of the engine's audio device and points the search path at a
 * directory of dummy files; the tests then call Audio and read the requests back through played().
 * Audio and the engine outlive a test, so both switches are set on again before each one and the
 * recorder is taken out after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/Audio.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioDevice.h"

namespace fs = std::filesystem;
using Kind = eng::RecordingAudioDevice::Entry::Kind;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zerav-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Sounds");
        for (const char* name : {"UIBGM", "BGM", "explode3", "SG2", "uzi", "xiandan", "mp5-1", "AWP", "deagle-1",
                                 "ak47-1", "m249-1", "MachineGun", "M4A1", "ChangeWapenLeft", "ChangeWapenRight",
                                 "btn_1", "btn_2", "click_1", "click_2", "change_1", "change_2", "luckysound",
                                 "Miss01", "Miss02", "Miss03", "Miss04", "Miss05", "Miss06"}) {
            // One byte is enough, since the tests compare the names and settings of requests and
            // decode no sound.
            std::ofstream(dir_ / "Sounds" / (std::string(name) + ".mp3")) << "x";
        }
        eng::FileUtils::getInstance().setSearchPaths({dir_.string()});
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        // Taken before the move empties device; the engine owns the recorder from then on, so the
        // pointer is good only until TearDown replaces the device.
        recorder_ = device.get();
        eng::AudioEngine::getInstance().setDevice(std::move(device));
        audio_ = Audio::getInstance();
        audio_->soundOn = true;
        audio_->musicOn = true;
    }
    void TearDown() override
    {
        eng::AudioEngine::getInstance().setDevice(nullptr);
        fs::remove_all(dir_);
    }
    // Takes the entries out of the recorder, so a call returns only what was played since the call
    // before it.
    std::vector<eng::RecordingAudioDevice::Entry> played() { return recorder_->takeEntries(); }

    fs::path dir_;
    eng::RecordingAudioDevice* recorder_ = nullptr;
    Audio* audio_ = nullptr;
};

TEST_F(AudioTest, GunShotsFollowTheTable)
{
    const std::map<int, std::string> table = {
        {0, "explode3"},  {3001, "SG2"},     {3002, "uzi"},        {3003, "xiandan"}, {3011, "xiandan"},
        {3004, "mp5-1"},  {3005, "AWP"},     {3012, "AWP"},        {3006, "deagle-1"}, {3007, "ak47-1"},
        {3016, "ak47-1"}, {3009, "m249-1"},  {3013, "MachineGun"}, {3008, "M4A1"},    {3014, "M4A1"},
        {42, "M4A1"},     {-1, "M4A1"}};
    // Guns may share a file, as 3005 and 3012 share AWP; 42 and -1 get the same M4A1 as 3008,
    // while 0 has a sound of its own.
    for (const auto& [gun, file] : table) {
        audio_->playSingleAttack(gun);
        auto entries = played();
        ASSERT_EQ(entries.size(), 1u) << gun;
        EXPECT_EQ(entries[0].file, "Sounds/" + file + ".mp3") << gun;
        EXPECT_EQ(entries[0].kind, Kind::Effect);
        EXPECT_FALSE(entries[0].loop);
        EXPECT_EQ(entries[0].pitch, 1.0f);
        EXPECT_EQ(entries[0].pan, 0.0f);
        EXPECT_EQ(entries[0].gain, 1.0f);
    }
}

TEST_F(AudioTest, SwitchesGateEffectsAndMusicSeparately)
{
    audio_->soundOn = false;
    audio_->playSingleAttack(3001);
    audio_->playUIsound(2);
    EXPECT_TRUE(played().empty());
    audio_->playBGM(2);
    auto entries = played();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, Kind::Music);
    EXPECT_EQ(entries[0].file, "Sounds/BGM.mp3");
    EXPECT_TRUE(entries[0].loop);

    audio_->musicOn = false;
    audio_->playBGM(1);
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioTest, UnknownMusicKindLeavesTheMusicPlaying)
{
    audio_->playBGM(1);
    // Drops the entry of the first track, so that the empty result below speaks for playBGM(3)
    // alone.
    played();
    audio_->playBGM(3);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, WeaponSwitchSides)
{
    audio_->playChangeGun(2);
    audio_->playChangeGun(3);
    audio_->playChangeGun(true);
    audio_->playChangeGun(false);
    auto entries = played();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].file, "Sounds/ChangeWapenRight.mp3");
    EXPECT_EQ(entries[1].file, "Sounds/ChangeWapenLeft.mp3");
    EXPECT_EQ(entries[2].file, "Sounds/ChangeWapenLeft.mp3");
    EXPECT_EQ(entries[3].file, "Sounds/ChangeWapenRight.mp3");
}

TEST_F(AudioTest, InterfaceSoundsOneToSevenOnly)
{
    // Nine calls leave seven entries: 0 and 8, just outside the range, record nothing, so the
    // first entry belongs to 1 and the last to 7.
    for (int n = 0; n <= 8; ++n) {
        audio_->playUIsound(n);
    }
    auto entries = played();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries.front().file, "Sounds/btn_1.mp3");
    EXPECT_EQ(entries.back().file, "Sounds/luckysound.mp3");
}

TEST_F(AudioTest, RicochetsAreEquallyLikely)
{
    eng::Random::seed(7);
    std::map<std::string, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        audio_->playBallerySound();
    }
    for (const auto& e : played()) {
        ++counts[e.file];
    }
    // A file that was never drawn has no entry in the map and the loop below would miss it, so the
    // number of files is checked first. With the fixed seed, 60000 draws over six files should
    // give about 10000 each, with 1000 allowed either way.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [file, n] : counts) {
        EXPECT_NEAR(n, draws / 6, draws / 60) << file;
    }
}

}  // namespace
