/*
 * Checks which sounds the audio manager asks for by giving the engine a recording device in place
 * of a real one. SetUp writes stub files into a temporary folder, points the file search there and
 * hands the recorder to the engine; each test then calls the manager and compares what was
 * recorded. Reading the record also empties it, so some tests read it only to drop earlier
 * entries. The manager and the engine are shared by all tests, which is why the switches are
 * turned on before each test and the device is taken away after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "game/SavedFilesSupport.h"
#include "services/Audio.h"

namespace fs = std::filesystem;
using Kind = eng::RecordingAudioDevice::Entry::Kind;

namespace eng {

// Failure messages name the sound instead of dumping the entry's bytes.
static void PrintTo(const RecordingAudioDevice::Entry& e, std::ostream* os)
{
    *os << RecordingAudioDevice::kindName(e.kind) << " " << e.file << " loop=" << e.loop << " pitch=" << e.pitch
        << " pan=" << e.pan << " gain=" << e.gain;
}

} // namespace eng

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side from deleting each other's
        // folder in TearDown.
        dir_ = fs::temp_directory_path() / ("zerav-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Sounds");
        // The list covers every file name the tests below expect; a test for a new sound should
        // add its name here.
        for (const char* name : {"UIBGM",
                                 "BGM",
                                 "explode3",
                                 "SG2",
                                 "uzi",
                                 "xiandan",
                                 "mp5-1",
                                 "AWP",
                                 "deagle-1",
                                 "ak47-1",
                                 "m249-1",
                                 "MachineGun",
                                 "M4A1",
                                 "ChangeWapenLeft",
                                 "ChangeWapenRight",
                                 "btn_1",
                                 "btn_2",
                                 "click_1",
                                 "click_2",
                                 "change_1",
                                 "change_2",
                                 "luckysound",
                                 "Miss01",
                                 "Miss02",
                                 "Miss03",
                                 "Miss04",
                                 "Miss05",
                                 "Miss06"}) {
            // The temporary stream is closed at the end of this statement, so each stub is on disk
            // before the search path is set.
            std::ofstream(dir_ / "Sounds" / (std::string(name) + ".mp3")) << "x";
        }
        eng::FileUtils::getInstance().setSearchPaths({dir_.string()});
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        // The plain pointer has to be taken before the move, which leaves device empty.
        recorder_ = device.get();
        eng::AudioEngine::getInstance().setDevice(std::move(device));
        audio_ = Audio::getInstance();
        // Tests switch these off and don't restore them, so without this reset a later test in the
        // same process could start muted.
        audio_->soundOn = true;
        audio_->musicOn = true;
    }
    void TearDown() override
    {
        // From here on recorder_ must not be used, since the engine was the recorder's owner.
        eng::AudioEngine::getInstance().setDevice(nullptr);
        saved_files::reread();
        fs::remove_all(dir_);
    }
    std::vector<eng::RecordingAudioDevice::Entry> played() { return recorder_->takeEntries(); }
    // What the sound manager must ask for: effects once, at the recorded pitch, centred, full gain.
    static eng::RecordingAudioDevice::Entry effect(const std::string& name)
    {
        // The fields are kind, file, loop, pitch, pan and gain: effect("SG2") expects
        // "Sounds/SG2.mp3", not looped, 1, 0, 1.
        return {Kind::Effect, "Sounds/" + name + ".mp3", false, 1.0f, 0.0f, 1.0f};
    }
    static eng::RecordingAudioDevice::Entry music(const std::string& name)
    {
        // Differs from an effect in its kind and in looping.
        return {Kind::Music, "Sounds/" + name + ".mp3", true, 1.0f, 0.0f, 1.0f};
    }

    fs::path dir_;
    // Not owned: the recorder belongs to the engine, and this pointer only serves to read the
    // entries back.
    eng::RecordingAudioDevice* recorder_ = nullptr;
    Audio* audio_ = nullptr;
};

TEST_F(AudioTest, GunShotsFollowTheTable)
{
    // Several guns share a file, such as 3005 and 3012. The ids 42 and -1 stand for guns without a
    // sound of their own and must fall back to M4A1, while 0 has its own sound.
    const std::map<int, std::string> table = {
        {0, "explode3"},  {3001, "SG2"},    {3002, "uzi"},        {3003, "xiandan"},  {3011, "xiandan"},
        {3004, "mp5-1"},  {3005, "AWP"},    {3012, "AWP"},        {3006, "deagle-1"}, {3007, "ak47-1"},
        {3016, "ak47-1"}, {3009, "m249-1"}, {3013, "MachineGun"}, {3008, "M4A1"},     {3014, "M4A1"},
        {42, "M4A1"},     {-1, "M4A1"}};
    for (const auto& [gun, file] : table) {
        audio_->playSingleAttack(gun);
        auto entries = played();
        // Stops the test here if nothing was recorded, because the lines below read entries[0].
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
    // Music must still start although soundOn is false, which shows that the two switches are
    // independent.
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
    // Drops the entry of the menu music, so that the check below sees only what playBGM(3) adds.
    played();
    audio_->playBGM(3);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, MenuAndBattleMusicLoopAndReplaceEachOther)
{
    audio_->playBGM(1);
    audio_->playBGM(2);
    audio_->stopBGM();
    audio_->playBGM(1);
    // The battle music follows the menu music with no StopMusic entry between them; only the
    // explicit stopBGM records one.
    const std::vector<eng::RecordingAudioDevice::Entry> expected = {
        music("UIBGM"), music("BGM"), {Kind::StopMusic, "", false, 1.0f, 0.0f, 1.0f}, music("UIBGM")};
    EXPECT_EQ(played(), expected);
    EXPECT_TRUE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, WeaponSwitchSides)
{
    // Slots 0 to 2 switch to the right, 3 and 4 (and anything above) to the left.
    for (int slot : {-1, 0, 1, 2, 3, 4, 7}) {
        audio_->playChangeGun(slot);
    }
    // A bool is not treated as a slot number: true gives the left sound although slot 1 gives the
    // right one. Passing 1 in place of true would therefore change the result.
    audio_->playChangeGun(true);
    audio_->playChangeGun(false);
    const auto right = effect("ChangeWapenRight");
    const auto left = effect("ChangeWapenLeft");
    // Slots -1, 0, 1 and 2 give the four rights, slots 3, 4 and 7 three lefts, then true adds the
    // fourth left and false the last right.
    const std::vector<eng::RecordingAudioDevice::Entry> expected = {right, right, right, right, left,
                                                                    left,  left,  left,  right};
    EXPECT_EQ(played(), expected);
}

TEST_F(AudioTest, InterfaceSoundsOneToSevenOnly)
{
    for (int n : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 100}) {
        audio_->playUIsound(n);
    }
    // Seven entries for eleven calls: -1, 0, 8 and 100 must be silent, and 1 to 7 follow in this
    // order.
    const std::vector<eng::RecordingAudioDevice::Entry> expected = {
        effect("btn_1"),    effect("btn_2"),    effect("click_1"),   effect("click_2"),
        effect("change_1"), effect("change_2"), effect("luckysound")};
    EXPECT_EQ(played(), expected);

    // Switched off, none of them is asked for.
    audio_->soundOn = false;
    for (int n = 1; n <= 7; ++n) {
        audio_->playUIsound(n);
    }
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioTest, PausedHoldsWhatPlaysAndResumeLetsItGoOn)
{
    audio_->playBGM(2);
    played();
    audio_->pause();
    audio_->pause();
    audio_->playUIsound(2); // nothing new plays while paused
    // The second pause leaves no entry of its own. Fields not given in the braces take the entry's
    // defaults.
    EXPECT_EQ(played(), (std::vector<eng::RecordingAudioDevice::Entry>{{Kind::Pause, ""}}));
    audio_->resume();
    EXPECT_EQ(played(), (std::vector<eng::RecordingAudioDevice::Entry>{{Kind::Resume, ""}}));

    // Music asked for while paused replaces the held one on resume; a stop meanwhile wins.
    audio_->pause();
    // The request is held back until resume, so its entry comes after Resume and not between Pause
    // and Resume.
    audio_->playBGM(1);
    audio_->resume();
    EXPECT_EQ(played(), (std::vector<eng::RecordingAudioDevice::Entry>{{Kind::Pause, ""}, {Kind::Resume, ""}, music("UIBGM")}));
    audio_->pause();
    audio_->playBGM(2);
    // The stop reaches the device at once, even while paused, and drops the waiting battle music,
    // so nothing follows Resume.
    audio_->stopBGM();
    audio_->resume();
    EXPECT_EQ(played(), (std::vector<eng::RecordingAudioDevice::Entry>{{Kind::Pause, ""}, {Kind::StopMusic, ""}, {Kind::Resume, ""}}));
}

TEST_F(AudioTest, RicochetsAreEquallyLikely)
{
    // A fixed seed makes the draws repeat from run to run, so the tolerance below can't fail by
    // chance now and then.
    eng::Random::seed(7);
    std::map<std::string, int> counts;
    const int draws = 60000;
    // Taken in rounds: the recorder keeps only its latest few thousand entries.
    for (int round = 0; round < draws / 1000; ++round) {
        for (int i = 0; i < 1000; ++i) {
            audio_->playBallerySound();
        }
        for (const auto& e : played()) {
            // Builds the expected entry from the recorded name: "Sounds/Miss03.mp3" has the stem
            // "Miss03", and effect() turns that back into a full entry. This checks folder,
            // extension, loop, pitch, pan and gain in one comparison.
            EXPECT_EQ(e, effect(fs::path(e.file).stem().string()));
            ++counts[e.file];
        }
    }
    ASSERT_EQ(counts.size(), 6u);
    int n = 1;
    // The map iterates in name order, so n counts along from Miss01 to Miss06.
    for (const auto& [file, count] : counts) {
        EXPECT_EQ(file, "Sounds/Miss0" + std::to_string(n++) + ".mp3");
        // Each file should come up about 60000 / 6 = 10000 times and may be off by 1000, roughly
        // eleven standard deviations of a fair draw.
        EXPECT_NEAR(count, draws / 6, draws / 60) << file;
    }
}

} // namespace
