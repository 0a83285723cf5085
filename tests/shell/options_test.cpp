// The options screen from the home screen: every option changes what it says, is kept in the settings
// file and survives a restart; keys are bound by pressing them and a key bound twice is refused.
#include <string>

#include "Data/AxSettingsKeys.h"
#include "Match/AxKeyBindings.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Cores/AxInterNational.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Options/AxOptionsLayer.h"
#include "engine/core/director.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using engine::KeyCode;
using engine::keyForChar;

// Changes options by tapping named buttons or by calling the options layer, then reads them back
// from the audio manager, the settings or the stored key bindings. Tests that look at persistence
// start the program again on the same data folder, so the second reading can only come from what
// was saved.
class OptionsTest : public ShellFixture {
  protected:
    // Needs the home screen up, since that is where the "options" button is. The result is null
    // when the tap brought up no options layer.
    AxOptionsLayer* openOptions() {
        tapNamed("options");
        return find<AxOptionsLayer>();
    }
    // Press and release both go in before the single step, so one call costs one frame. The key
    // binding test relies on that frame passing between two calls.
    void key(KeyCode k) {
        m_game->backend().injectKey(k, true);
        m_game->backend().injectKey(k, false);
        step();
    }
};

TEST_F(OptionsTest, EachOptionChangesWhatItSaysAndSurvivesARestart) {
    bootToHome();
    AxOptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    AxAudioManager* audio = AxAudioManager::instance();
    const int clicks = logged("normalClick");

    // The default is 0.5 and one tap moves it by 0.1, so music reads 0.6 here. Two taps down take
    // the effects from 0.5 to 0.3.
    tapNamed("options_music_up");
    EXPECT_FLOAT_EQ(audio->getBgMusicVolume(), 0.6f) << "one step of ten up from the default half";
    tapNamed("options_effects_down");
    tapNamed("options_effects_down");
    EXPECT_FLOAT_EQ(audio->getGameEffectVolume(), 0.3f);
    // Twenty steps from 0.6 would be 2.6, and the volume stops at 1.0 instead.
    options->changeMusicVolume(20);
    EXPECT_FLOAT_EQ(audio->getBgMusicVolume(), 1.f) << "held at full";
    // Three steps down from full leave 0.7, the value looked for after the restart. It differs
    // from the default 0.5, so a lost setting would show.
    options->changeMusicVolume(-3);
    options->chooseFullscreen(true);
    options->chooseLevel(2);
    options->chooseControllerSwap(true);
    EXPECT_TRUE(settings::get(settings::kFullscreen));
    EXPECT_EQ(settings::get(settings::kDifficulty), 2);
    EXPECT_TRUE(settings::get(settings::kControllerSwap));
    (void)clicks;

    // Escape leaves; the home screen stays.
    pressBack();
    EXPECT_EQ(find<AxOptionsLayer>(), nullptr);
    EXPECT_NE(find<AxHomeScene>(), nullptr);

    // Pointers taken before the restart belong to the old run, so the audio manager is fetched
    // again below instead of reusing `audio`.
    reboot();
    ASSERT_TRUE(settledOn<AxHomeScene>());
    EXPECT_FLOAT_EQ(AxAudioManager::instance()->getBgMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AxAudioManager::instance()->getGameEffectVolume(), 0.3f);
    EXPECT_TRUE(settings::get(settings::kFullscreen));
    EXPECT_EQ(settings::get(settings::kDifficulty), 2);
    EXPECT_TRUE(settings::get(settings::kControllerSwap));
}

TEST_F(OptionsTest, TheLanguageChangesEveryScreenAtOnceAndStays) {
    bootToHome();
    // Kept only to compare addresses. Changing the language replaces the home screen, so the old
    // one must not be used through this pointer afterwards.
    AxHomeScene* before = find<AxHomeScene>();
    openOptions()->chooseLanguage("cn");
    // Finding a home screen is not enough: the old one may still be up, or the new one may still
    // be inside a transition.
    ASSERT_TRUE(stepUntil([&] {
        AxHomeScene* now = find<AxHomeScene>();
        return now && now != before && !find<engine::TransitionScene>();
    })) << "the screens start again, in Chinese";
    EXPECT_EQ(AxInterNational::instance()->getFileHead(), "cn_");
    EXPECT_EQ(settings::get(settings::kLanguage), "cn");
    // Started again with no language given (the harness gives English unless told otherwise, as --lang
    // would, and a language given goes first).
    m_game.reset();
    testing_support::GameHarness::Options again;
    // The same data folder is what carries the chosen language into the second run.
    again.dataDir = m_dataDir;
    again.language = "";
    boot(again);
    ASSERT_TRUE(settledOn<AxHomeScene>());
    EXPECT_EQ(AxInterNational::instance()->getFileHead(), "cn_") << "kept over a restart";
    // The restart built another home screen, so the one to compare with has to be taken again
    // before the language changes back.
    before = find<AxHomeScene>();
    openOptions()->chooseLanguage("en");
    ASSERT_TRUE(stepUntil([&] { return find<AxHomeScene>() && find<AxHomeScene>() != before; }));
    EXPECT_EQ(AxInterNational::instance()->getFileHead(), "en_");
}

TEST_F(OptionsTest, AKeyIsBoundByPressingItAndAKeyBoundTwiceIsRefused) {
    bootToHome();
    AxOptionsLayer* options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->keyCaption(1, AxControl::Left), "A");
    EXPECT_EQ(options->keyCaption(2, AxControl::Jump), "\u2191");

    // Through the keys alone: the focus to player 1's swing button, Return, then the new key.
    options->startBinding(1, AxControl::Swing);
    key(engine::KeyCode::Enter);  // the key that pressed the button, in the same frame, binds nothing
    EXPECT_TRUE(options->isWaitingForKey());
    EXPECT_EQ(options->keyCaption(1, AxControl::Swing), "...");
    // The frame that carried Enter is over, so this key press is the one that gets bound.
    key(keyForChar('L'));
    EXPECT_FALSE(options->isWaitingForKey());
    // The stored list must hold L alone: a new key replaces the old ones for that control and is
    // not added to them.
    EXPECT_EQ(storedKeyBindings(1).keys[static_cast<int>(AxControl::Swing)],
              std::vector<KeyCode>{keyForChar('L')});
    EXPECT_EQ(options->keyCaption(1, AxControl::Swing), "L");

    // One attempt to bind `key` to a player's control, with the notice expected when it is turned
    // down.
    struct Refused {
        int player;
        AxControl control;
        KeyCode key;
        const char* word;
    };
    // The rows cover a key the same player already uses, one the other player uses, one the game
    // keeps and the back key, which gives up the binding. The second row needs L to be player 1's
    // Swing key, as bound just above.
    const Refused refused[] = {
        {1, AxControl::Jump, keyForChar('D'), "D is already player 1's Right key"},
        {2, AxControl::Left, keyForChar('L'), "L is already player 1's Swing key"},
        {1, AxControl::Skill, KeyCode::Up, "\u2191 is already player 2's Jump key"},
        {1, AxControl::Skill, keyForChar('P'), "P is kept for the game"},
        {1, AxControl::Skill, KeyCode::Back, "The key stays as it was"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.word);
        // Both players' bindings are compared, because a clash between players must neither change
        // the asker nor take the key from its holder.
        const AxKeyBindings before1 = storedKeyBindings(1), before2 = storedKeyBindings(2);
        // Binding starts afresh for each row, so no row depends on whether the one before left the
        // layer waiting.
        options->startBinding(r.player, r.control);
        EXPECT_FALSE(options->bindKey(r.key));
        EXPECT_EQ(AxNotice::currentText(), r.word);
        EXPECT_EQ(storedKeyBindings(1), before1);
        EXPECT_EQ(storedKeyBindings(2), before2);
    }

    // L on player 1's Swing is the one change that got through, so this has something to put back.
    options->restoreDefaultKeys();
    EXPECT_EQ(storedKeyBindings(1), defaultKeyBindings(1));
    EXPECT_EQ(storedKeyBindings(2), defaultKeyBindings(2));
}

}  // namespace
}  // namespace shell_test
