/*
 * Tests the audio engine against a device that records each call as an entry. The fixture writes
 * small files into a temporary directory, makes it the search path and installs a recorder in the
 * shared engine. The tests then compare the entries with the captured log lines and with the file
 * layer's list of missing names. The engine owns the device, and the fixture's raw pointer is good
 * only until another one is set.
 */
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RecordingAudioDevice.h"

namespace {

using eng::AudioEngine;
using eng::FileUtils;
using eng::RecordingAudioDevice;
using Entry = RecordingAudioDevice::Entry;
using Kind = RecordingAudioDevice::Entry::Kind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AudioEngineTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        ASSERT_TRUE(FileUtils::createDirectories(content / "Sounds"));
        for (const char* name : {"Sounds/BGM.mp3", "Sounds/UIBGM.mp3", "Sounds/btn_2.mp3"}) {
            // The text is not real audio: the tests depend on the names being found, not on sound
            // data.
            platformtest::writeFile(content / name, "sound");
        }
        FileUtils::getInstance().setSearchPaths({content.path()});
        auto device = std::make_unique<RecordingAudioDevice>();
        // Must come before the move below, which leaves device empty.
        recorder = device.get();
        AudioEngine::getInstance().setDevice(std::move(device));
    }
    void TearDown() override
    {
        // The engine outlives the test, so the recorder must not stay in it; null puts a default
        // device back.
        AudioEngine::getInstance().setDevice(nullptr);
        PlatformFixture::TearDown();
    }

    platformtest::TempDir content;
    const std::string sounds = "Sounds/";
    RecordingAudioDevice* recorder = nullptr;
    AudioEngine& audio = AudioEngine::getInstance();
};

TEST(RecordingAudioDevice, AnEndlessRunKeepsOnlyTheLatestEntries)
{
    RecordingAudioDevice device;
    // Half as much again as the cap, plus 5, so old entries have to go: a cap of 1000 would mean
    // 1505 calls.
    const size_t total = RecordingAudioDevice::kMaxEntries + RecordingAudioDevice::kMaxEntries / 2 + 5;
    for (size_t i = 0; i < total; ++i) {
        device.playEffect("e", std::to_string(i), false, 1, 0, static_cast<float>(i));
    }
    const auto& kept = device.entries();
    ASSERT_LE(kept.size(), RecordingAudioDevice::kMaxEntries);
    ASSERT_GE(kept.size(), RecordingAudioDevice::kMaxEntries * 3 / 4);
    // The newest last, none missing between the oldest kept and it.
    for (size_t k = 0; k < kept.size(); ++k) {
        // The gain carries the call's number. With 1505 calls and 800 entries kept, the first must
        // be call 705 and the last call 1504.
        EXPECT_EQ(kept[k].gain, static_cast<float>(total - kept.size() + k)) << k;
    }
}

TEST_F(AudioEngineTest, RecordsWhatWouldPlayInOrderAndLogsEachLine)
{
    audio.playBackgroundMusic(sounds + "UIBGM.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    int first = audio.playEffect(sounds + "btn_2.mp3");
    int second = audio.playEffect(sounds + "btn_2.mp3", true, 1.5f, -0.25f, 0.5f);
    audio.playBackgroundMusic(sounds + "BGM.mp3", false);
    audio.stopBackgroundMusic();
    audio.stopAllEffects();

    // Ids of started effects are positive and grow; 0 is the answer for a sound that was not
    // found.
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stops are entries too, with an empty name and default values. Starting the second track over
    // the first adds no stop entry of its own.
    EXPECT_THAT(recorder->entries(),
                ElementsAre(Entry{Kind::Music, sounds + "UIBGM.mp3", true, 1, 0, 1},
                            Entry{Kind::Effect, sounds + "btn_2.mp3", false, 1, 0, 1},
                            Entry{Kind::Effect, sounds + "btn_2.mp3", true, 1.5f, -0.25f, 0.5f},
                            Entry{Kind::Music, sounds + "BGM.mp3", false, 1, 0, 1},
                            Entry{Kind::StopMusic, "", false, 1, 0, 1},
                            Entry{Kind::StopEffects, "", false, 1, 0, 1}));
    std::string log = eng::log::takeCaptured();
    EXPECT_THAT(log, HasSubstr("audio: music " + sounds + "UIBGM.mp3 loop=1 pitch=1 pan=0 gain=1\n"));
    EXPECT_THAT(log, HasSubstr("audio: effect " + sounds + "btn_2.mp3 loop=1 pitch=1.5 pan=-0.25 gain=0.5\n"));
    EXPECT_THAT(log, HasSubstr("audio: stop music\n"));
}

TEST_F(AudioEngineTest, MissingSoundIsLoggedOnceCountedAndNotPlayed)
{
    audio.playBackgroundMusic(sounds + "UIBGM.mp3");
    // Drops the first track's line, so that the exact comparison at the end sees the missing sound
    // alone.
    eng::log::takeCaptured();

    audio.playBackgroundMusic("Sounds/absent.mp3");
    EXPECT_EQ(audio.playEffect("Sounds/absent.mp3"), 0);
    audio.preloadEffect("Sounds/absent.mp3");

    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a missing track leaves the music as it was";
    EXPECT_EQ(recorder->entries().size(), 1u);
    // Each of the three requests is counted, while the name is listed once and logged once.
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 3);
    EXPECT_THAT(FileUtils::getInstance().getMissingNames(), ElementsAre("Sounds/absent.mp3"));
    std::string log = eng::log::takeCaptured();
    EXPECT_EQ(log, "audio: sound not found: Sounds/absent.mp3\n");
}

TEST_F(AudioEngineTest, OutOfRangeParametersAreClamped)
{
    // In the order pitch, pan, gain, (0, 3, -1) becomes (1, 1, 0) and (-2, -9, 7) becomes (1, -1,
    // 1). Pan is held within -1 to 1 and gain within 0 to 1, but a zero or negative pitch falls
    // back to 1.
    audio.playEffect(sounds + "btn_2.mp3", false, 0.0f, 3.0f, -1.0f);
    audio.playEffect(sounds + "btn_2.mp3", false, -2.0f, -9.0f, 7.0f);
    EXPECT_THAT(recorder->takeEntries(), ElementsAre(Entry{Kind::Effect, sounds + "btn_2.mp3", false, 1, 1, 0},
                                                     Entry{Kind::Effect, sounds + "btn_2.mp3", false, 1, -1, 1}));
}

TEST_F(AudioEngineTest, RecordingDeviceIsTheDefault)
{
    // The recorder pointer must not be used after this call, as its device has been replaced.
    audio.setDevice(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(&audio.getDevice()), nullptr);
}

}  // namespace
