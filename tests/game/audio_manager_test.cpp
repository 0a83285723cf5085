/*
 * Checks AxAudioManager by the calls it makes on the audio engine. The fixture installs an engine
 * that logs each call as a line of text, and the tests drive the manager, then compare that log,
 * and what the manager returns, with what they expect. Tests clear the log after their
 * preparation, so that only the step under test is compared. The manager is fetched anew at each
 * use, so a test can release it halfway and go on with a fresh one that knows only what was saved.
 */
#include "Data/AxSettingsKeys.h"
#include "SDK/Cores/AxAudioManager.h"
#include "engine/platform/recording_audio_engine.h"
#include "engine/platform/user_default.h"
#include "tests/support/engine_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class AudioManagerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        // The raw pointer is taken before the move, which leaves recorder empty.
        m_audio = recorder.get();
        engine::AudioEngine::install(std::move(recorder));
    }
    // Releasing the manager makes it call the engine's end, as the last test shows, so it goes
    // before the base fixture takes down its own part.
    void TearDown() override {
        AxAudioManager::releaseInstance();
        EngineFixture::TearDown();
    }
    AxAudioManager* manager() { return AxAudioManager::instance(); }
    const Calls& calls() const { return m_audio->calls(); }
    // Not owned here: the recorder was moved into AudioEngine::install. Tests use it only to read
    // or clear the log and to ask for the engine's music state.
    engine::RecordingAudioEngine* m_audio = nullptr;
};

TEST_F(AudioManagerTest, AFreshInstallHasSoundOnAndHalfVolumesAndTellsTheEngineNothing) {
    EXPECT_TRUE(manager()->isAudioSwitch());
    EXPECT_FLOAT_EQ(manager()->getBgMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(manager()->getGameEffectVolume(), 0.5f);
    // Reading the switch and the volumes must not push them to the engine.
    EXPECT_TRUE(calls().empty());
}

TEST_F(AudioManagerTest, TheSwitchAndVolumesAreSavedAtOnceAndReadBackOnTheNextLaunch) {
    manager()->setAudioSwitch(false);
    manager()->setBgMusicVolume(0.25f);
    manager()->setGameEffectVolume(0.75f);
    // Switching off pauses music and effects even though nothing was playing. The volumes are
    // exact binary fractions, so they print as short text.
    EXPECT_EQ(calls(), (Calls{"pauseBackgroundMusic", "pauseAllEffects", "setBackgroundMusicVolume 0.25",
                              "setEffectsVolume 0.75"}));
    // Both singletons have to go: with UserDefault still in memory, the values would come back
    // even if they had never been written to disk.
    AxAudioManager::releaseInstance();
    engine::UserDefault::destroyInstance();  // forget memory: only what was flushed survives
    EXPECT_FALSE(manager()->isAudioSwitch());
    EXPECT_FLOAT_EQ(manager()->getBgMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(manager()->getGameEffectVolume(), 0.75f);
}

TEST_F(AudioManagerTest, WithTheSwitchOffEffectsAreSilentAndMusicIsOnlyRemembered) {
    manager()->setAudioSwitch(false);
    // Drops the two pause calls made by switching off, so the empty log below speaks for the plays
    // and resumes alone.
    m_audio->clearCalls();
    EXPECT_EQ(manager()->playGameEffect("sound/score.ogg"), 0u);
    manager()->playBgMusic("sound/game.mp3");
    manager()->resumeBgMusic();
    manager()->resumeGameEffect(3);
    manager()->resumeAllGameEffect();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(manager()->getCurrentMusic(), "sound/game.mp3");
    // Preloading happens with the switch off too.
    manager()->preloadBgMusic("sound/menu.mp3");
    manager()->preloadGameEffect("sound/whistle.ogg");
    EXPECT_EQ(calls(), (Calls{"preloadBackgroundMusic sound/menu.mp3", "preloadEffect sound/whistle.ogg"}));
}

TEST_F(AudioManagerTest, EffectsPlayOnceAndReturnTheEnginesId) {
    const unsigned id = manager()->playGameEffect("sound/whistle.ogg");
    EXPECT_NE(id, 0u);
    // The logged line holds the id the engine gave, so a number made up by the manager would not
    // match.
    EXPECT_EQ(calls().back(), "playEffect sound/whistle.ogg loop=0 -> " + std::to_string(id));
}

// What was heard is kept by tick and sound together. The first play leaves hit at 10 and score at
// 11; the second asks for hit at 10 (known, 0), hit at 11 (new, plays), score at 11 (known, 0) and
// hit at 11 once more (now known, 0). One engine call remains.
TEST_F(AudioManagerTest, TicksPlayedAgainSoundOnlyWhatTheirFirstPlayDidNot) {
    // First play: tick 10 hits, tick 11 scores.
    manager()->setEffectTick(10);
    manager()->playGameEffect("sound/hit.ogg");
    manager()->setEffectTick(11);
    manager()->playGameEffect("sound/score.ogg");
    m_audio->clearCalls();
    // Played again: tick 10 hits again (heard), tick 11 now also hits (the other player's hit, learned
    // late) and scores again (heard).
    manager()->setEffectsHeld(true);
    manager()->setEffectTick(10);
    EXPECT_EQ(manager()->playGameEffect("sound/hit.ogg"), 0u);
    manager()->setEffectTick(11);
    EXPECT_NE(manager()->playGameEffect("sound/hit.ogg"), 0u);
    EXPECT_EQ(manager()->playGameEffect("sound/score.ogg"), 0u);
    // A third play of tick 11 has heard that hit too.
    EXPECT_EQ(manager()->playGameEffect("sound/hit.ogg"), 0u);
    // Asserted, not expected, because the next line reads the first entry.
    ASSERT_EQ(calls().size(), 1u);
    // rfind from position 0 tests for a prefix; the rest of the line holds an id that varies.
    EXPECT_EQ(calls()[0].rfind("playEffect sound/hit.ogg", 0), 0u) << calls()[0];
    // Held outside a match's ticks, nothing plays; the match over, nothing is remembered.
    manager()->setEffectTick(0);
    EXPECT_EQ(manager()->playGameEffect("sound/whistle.ogg"), 0u);
    manager()->setEffectsHeld(false);
    manager()->setEffectTick(10);
    EXPECT_NE(manager()->playGameEffect("sound/hit.ogg"), 0u) << "a new match's tick 10";
}

// Seven calls on the manager leave six in the log: the second play is the one that adds nothing.
// Changing to another track needs no stop in between.
TEST_F(AudioManagerTest, TheSameTrackGoesOnButIsRestartedWhenPausedOrStopped) {
    manager()->playBgMusic("sound/menu.mp3");
    manager()->playBgMusic("sound/menu.mp3");  // already sounding: no restart
    manager()->pauseBgMusic();
    manager()->playBgMusic("sound/menu.mp3");  // paused: starts again
    manager()->stopBgMusic();
    manager()->playBgMusic("sound/menu.mp3");  // stopped: starts again
    manager()->playBgMusic("sound/game.mp3");  // another track
    EXPECT_EQ(calls(), (Calls{"playBackgroundMusic sound/menu.mp3 loop=1", "pauseBackgroundMusic",
                              "playBackgroundMusic sound/menu.mp3 loop=1", "stopBackgroundMusic release=1",
                              "playBackgroundMusic sound/menu.mp3 loop=1",
                              "playBackgroundMusic sound/game.mp3 loop=1"}));
}

// No track was sounding when the switch went off, so there is nothing to resume and the remembered
// one is played from its start. A track paused by the switch is resumed instead, as the next test
// shows.
TEST_F(AudioManagerTest, SwitchingBackOnStartsTheRememberedTrackLoopingFromItsBeginning) {
    manager()->setAudioSwitch(false);
    manager()->playBgMusic("sound/game.mp3");
    m_audio->clearCalls();
    manager()->setAudioSwitch(true);
    EXPECT_EQ(calls(), (Calls{"playBackgroundMusic sound/game.mp3 loop=1"}));
    // Effects paused by the switch stay paused; new ones play.
    EXPECT_NE(manager()->playGameEffect("sound/next.ogg"), 0u);
}

// Coming back from the background and switching sound off and on both pause and then resume: the
// track must go on looping, never play once and fall silent.
TEST_F(AudioManagerTest, APausedTrackResumesLoopingAndAStoppedOneRestartsLooping) {
    const struct {
        const char* what;
        void (*interrupt)(AxAudioManager*);
        void (*comeBack)(AxAudioManager*);
        Calls calls;
    } cases[] = {
        {"background",
         [](AxAudioManager* m) { m->pauseBgMusic(); },
         [](AxAudioManager* m) { m->resumeBgMusic(); },
         {"pauseBackgroundMusic", "resumeBackgroundMusic"}},
        {"sound switch",
         [](AxAudioManager* m) { m->setAudioSwitch(false); },
         [](AxAudioManager* m) { m->setAudioSwitch(true); },
         {"pauseBackgroundMusic", "pauseAllEffects", "resumeBackgroundMusic"}},
        {"stopped",
         [](AxAudioManager* m) { m->stopBgMusic(); },
         [](AxAudioManager* m) { m->resumeBgMusic(); },
         {"stopBackgroundMusic release=1", "playBackgroundMusic sound/menu.mp3 loop=1"}},
        // The switch is off while the next screen asks for its track: the new one starts, not the
        // paused one.
        {"new track while off",
         [](AxAudioManager* m) {
             // The order matters: switching off pauses menu.mp3, and the play that follows only
             // replaces the remembered name, so game.mp3 reaches the engine when the switch comes
             // back on.
             m->setAudioSwitch(false);
             m->playBgMusic("sound/game.mp3");
         },
         [](AxAudioManager* m) { m->setAudioSwitch(true); },
         {"pauseBackgroundMusic", "pauseAllEffects", "playBackgroundMusic sound/game.mp3 loop=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager()->playBgMusic("sound/menu.mp3");
        m_audio->clearCalls();
        c.interrupt(manager());
        c.comeBack(manager());
        EXPECT_EQ(calls(), c.calls);
        // The log alone does not tell whether the music still loops, so the engine's own state is
        // checked as well, and that it and the manager name the same track.
        EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
        EXPECT_TRUE(m_audio->isMusicLooping());
        EXPECT_EQ(m_audio->currentMusic(), manager()->getCurrentMusic());
        // Each case then begins with no track sounding, whatever the one before left playing.
        manager()->stopBgMusic();
    }
}

// The manager passes a resume on even when nothing was paused, and does not start the track again.
TEST_F(AudioManagerTest, ResumeAsksTheEngineToResumeASoundingTrack) {
    manager()->playBgMusic("sound/menu.mp3");
    m_audio->clearCalls();
    manager()->resumeBgMusic();
    EXPECT_EQ(calls(), (Calls{"resumeBackgroundMusic"}));
}

TEST_F(AudioManagerTest, ReleasingTheManagerEndsAllAudio) {
    manager()->playBgMusic("sound/menu.mp3");
    // TearDown releases once more after this, so a release without a living manager has to do no
    // harm. The recorder outlives the manager, which lets the log be read afterwards.
    AxAudioManager::releaseInstance();
    EXPECT_EQ(calls().back(), "end");
    EXPECT_EQ(m_audio->currentMusic(), "");
}

}  // namespace
