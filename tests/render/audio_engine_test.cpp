// SDL_mixer sound: with the dummy driver (a device that plays to nowhere) and with no device at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "render_fixture.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a tone, `seconds` long.
void writeWav(const fs::path& path, double seconds) {
    // The count is cut to a whole number: 0.1 s gives 2205 samples, 3 s gives 66150.
    const uint32_t rate = 22050, samples = uint32_t(rate * seconds);
    std::vector<int16_t> data(samples);
    // The peak of 8000 is about a quarter of the 16-bit range, and 0.05 radians a sample is a tone
    // of about 175 Hz.
    for (uint32_t i = 0; i < samples; ++i) data[i] = int16_t(8000 * std::sin(i * 0.05));
    std::ofstream out(path, std::ios::binary);
    // Copies the integer's own bytes, which are in the order WAV wants on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data header, then the samples. The 0.1 s file has 36 + 4410 = 4446.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // A 16-byte format chunk: PCM, one channel, the rate, bytes per second, bytes per sample
    // frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(samples * 2));
}

// Runs every test once per driver name. Each test gets two fresh sound files, a log that starts
// before the engine does, and an engine built under that driver. Tests that do not ask
// realDevice() expect the same answers with and without a device.
class AudioEngineTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        m_dir = render_test::tempPath("sdl_audio_test");
        fs::create_directories(m_dir);
        writeWav(m_dir / "long.wav", 3.0);
        writeWav(m_dir / "blip.wav", 0.1);
        // Has to come before the engine is made: SDL reads this variable when its audio starts.
        m_env.set("SDL_AUDIODRIVER", GetParam());
        // Installed before the engine so that a line logged by its constructor is caught. It
        // writes into this fixture, so TearDown must take it out again.
        engine::setLogSink([this](const std::string& l) { m_log.push_back(l); });
        m_audio = std::make_unique<engine::SdlAudioEngine>();
    }
    void TearDown() override {
        // The engine goes first, while the sink and the files it may have open still exist.
        m_audio.reset();
        engine::setLogSink({});
        fs::remove_all(m_dir);
    }
    std::string file(const char* name) const { return (m_dir / name).string(); }
    // True when a device opens, even though the dummy one is silent.
    bool realDevice() const { return std::string(GetParam()) == "dummy"; }

    fs::path m_dir;
    std::unique_ptr<engine::SdlAudioEngine> m_audio;
    std::vector<std::string> m_log;
    render_test::ScopedEnv m_env;
};

TEST_P(AudioEngineTest, DeviceOpensOrFallsBackWithOneLine) {
    if (realDevice()) {
        EXPECT_TRUE(m_audio->hasDevice());
        EXPECT_TRUE(m_log.empty());
    } else {
        EXPECT_FALSE(m_audio->hasDevice());
        ASSERT_EQ(m_log.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(m_log[0].rfind("audio: no sound device", 0), 0u) << m_log[0];
    }
}

// Without a device the same sequence must hold, so playing and paused have to be tracked even when
// nothing can sound.
TEST_P(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying()) << "nothing played yet";
    m_audio->playBackgroundMusic(file("long.wav"), true);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(m_audio->isBackgroundMusicPaused());
    m_audio->pauseBackgroundMusic();
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying()) << "paused";
    EXPECT_TRUE(m_audio->isBackgroundMusicPaused());
    m_audio->resumeBackgroundMusic();
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(m_audio->isBackgroundMusicPaused());
    m_audio->rewindBackgroundMusic();
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    // Stopping from the paused state is the case in which a paused flag could be left behind.
    m_audio->pauseBackgroundMusic();
    m_audio->stopBackgroundMusic(false);
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying()) << "stopped";
    EXPECT_FALSE(m_audio->isBackgroundMusicPaused()) << "a stopped track is not paused";
    m_audio->resumeBackgroundMusic();
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying()) << "resuming stopped music plays nothing";
    m_audio->playBackgroundMusic(file("long.wav"), false);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    m_audio->stopBackgroundMusic(true);
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
}

TEST_P(AudioEngineTest, MissingFilesLogOneLineAndPlayNothing) {
    // Without a device the log already holds the line from SetUp, which would spoil the count.
    m_log.clear();
    m_audio->playBackgroundMusic(file("absent.ogg"), true);
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("absent.ogg"), std::string::npos);
    m_log.clear();
    // An id of 0 means that no effect was started.
    EXPECT_EQ(m_audio->playEffect(file("absent.wav"), false), 0u);
    EXPECT_EQ(m_log.size(), 1u);
    // Music that was playing keeps playing when a missing track is asked for.
    m_audio->playBackgroundMusic(file("long.wav"), true);
    m_audio->playBackgroundMusic(file("absent.ogg"), true);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
}

// Effect files the mixer cannot read (too short, of no kind it knows, empty) give no id and one line
// each, and a sound effect still plays after them.
TEST_P(AudioEngineTest, EffectsThatCannotBeReadGiveNoIdAndOneLine) {
    if (!realDevice()) GTEST_SKIP() << "without a device no effect file is opened";
    for (const char* bytes : {"OFggS)\x18r\xa0", "hello world, not a sound", ""}) {
        SCOPED_TRACE(bytes);
        std::ofstream(file("odd.ogg"), std::ios::binary) << bytes;
        m_log.clear();
        EXPECT_EQ(m_audio->playEffect(file("odd.ogg"), false), 0u);
        EXPECT_EQ(m_log.size(), 1u);
        // Every round writes other bytes under the same name, so nothing kept for that name may
        // answer for the next file.
        m_audio->unloadEffect(file("odd.ogg"));
    }
    EXPECT_NE(m_audio->playEffect(file("blip.wav"), false), 0u);
}

TEST_P(AudioEngineTest, EffectsGetDistinctNonZeroIdsAndCanBeControlled) {
    const unsigned a = m_audio->playEffect(file("blip.wav"), false);
    // Looped, so it cannot run out by itself before the pause, resume and stop below.
    const unsigned b = m_audio->playEffect(file("long.wav"), true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    m_audio->pauseEffect(b);
    m_audio->resumeEffect(b);
    m_audio->stopEffect(b);
    m_audio->stopEffect(12345);  // never played: nothing happens
    m_audio->pauseAllEffects();
    m_audio->resumeAllEffects();
    m_audio->preloadEffect(file("blip.wav"));
    m_audio->unloadEffect(file("long.wav"));
    EXPECT_NE(m_audio->playEffect(file("long.wav"), false), 0u) << "an unloaded effect loads again";
    m_audio->stopAllEffects();
    // The object stays usable after end(): it still answers the query below, and TearDown destroys
    // it later.
    m_audio->end();
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
}

TEST_P(AudioEngineTest, VolumesStayBetweenZeroAndOne) {
    // Values are clamped, -1 to 0 and 3 to 1. The last 0 follows a 1, so it also shows that a
    // plain zero is stored.
    const struct { float set, want; } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {3.f, 1.f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        m_audio->setBackgroundMusicVolume(c.set);
        m_audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(m_audio->getBackgroundMusicVolume(), c.want);
        EXPECT_FLOAT_EQ(m_audio->getEffectsVolume(), c.want);
    }
}

// Test names may hold only letters, digits and underscores, so the driver's own name with its
// dashes cannot serve as the suffix.
INSTANTIATE_TEST_SUITE_P(Devices, AudioEngineTest, ::testing::Values("dummy", "no-such-driver"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Dummy" : "None"); });

}  // namespace

namespace {

// Every sound the asset generator makes must decode with the mixer the game ships with.
TEST(SdlAudioAssetsTest, EveryGeneratedSoundDecodes) {
    const fs::path soundDir = fs::path(SHUTTLEDUEL_ASSET_DIR) / "sound";
    if (!fs::is_directory(soundDir)) GTEST_SKIP() << "assets not built";
    render_test::ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "dummy");
    // The names below are relative, like "sound/x.mp3", and are found through this search path.
    engine::FileUtils::getInstance()->addSearchPath(SHUTTLEDUEL_ASSET_DIR, true);
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it is removed before the test ends. The engine lives
    // in the inner block, so lines from its destructor are collected too.
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    {
        engine::SdlAudioEngine audio;
        ASSERT_TRUE(audio.hasDevice());
        int checked = 0;
        for (const auto& entry : fs::directory_iterator(soundDir)) {
            const std::string name = "sound/" + entry.path().filename().string();
            // The extension picks the path under test: .mp3 files are played as music, all others
            // as effects.
            if (entry.path().extension() == ".mp3") {
                audio.playBackgroundMusic(name, true);
                EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << name;
                audio.stopBackgroundMusic(true);
            } else {
                EXPECT_NE(audio.playEffect(name, false), 0u) << name;
            }
            ++checked;
        }
        // An empty folder would otherwise pass without a single sound having been tried.
        EXPECT_GT(checked, 0);
    }
    engine::setLogSink({});
    engine::FileUtils::destroyInstance();
    // One logged line is enough to fail, even if every sound reported that it played.
    for (const std::string& l : lines) ADD_FAILURE() << "logged: " << l;
}

}  // namespace
