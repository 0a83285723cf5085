// The sounds the game plays, as a player would meet them: every listed file decodes, is audible,
// unclipped and of a sensible length, and each one sounds like what it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sound_measures.h"
#include "tests/assets/manifest.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/sound/analysis.h"
#include "tools/assetgen/sound/codec.h"
#include "tools/assetgen/sound/sound_gen.h"

namespace fs = std::filesystem;
using namespace sound_test;

namespace {

// Every sound the asset manifest lists, read by the manifest's own reader.
std::vector<std::string> listedSounds() {
    // Built on the source folder's path, so the list doesn't depend on where the test is started.
    const manifest::Manifest listed =
        manifest::loadFolder(fs::path(SHUTTLEDUEL_SOURCE_DIR) / "assets/manifest");
    std::vector<std::string> names;
    // The first argument is the path below the asset folder, such as "sound/menu.mp3", and it
    // serves as the sound's key in all the tests here.
    for (const manifest::Entry* e : listed.of("sound")) names.push_back(e->args[0]);
    return names;
}

// The decoded sounds, once per test process. The built assets are used when the asset step has
// made every listed sound; otherwise the generator runs into a temporary folder.
struct SoundSet {
    std::vector<std::string> names;
    // Holds the sounds that could be read. A name whose file failed is in errors instead.
    std::map<std::string, snd::Pcm> pcm;
    std::map<std::string, std::string> errors;
    // Empty unless the generator had to run. It belongs to the set, so the folder stays until the
    // set is gone.
    std::optional<testing_support::TempDir> temporary;

    SoundSet() {
        names = listedSounds();
        fs::path root = SHUTTLEDUEL_ASSET_DIR;
        // An empty list counts as not built, since there would be nothing to look for on disk.
        bool built = !names.empty();
        // One missing file is enough to generate the whole set afresh, so built and generated
        // sounds are never mixed.
        for (const std::string& n : names) built = built && fs::exists(root / n);
        if (!built) {
            temporary.emplace();
            root = temporary->path() / "assets";
            generated = generateSounds(fs::path(SHUTTLEDUEL_SOURCE_DIR) / "assets/src", root);
        }
        for (const std::string& n : names) {
            std::string error;
            // pcm[n] creates the entry before the file is read, so a failure has to erase it
            // again. Otherwise an empty sound would pass for a decoded one.
            if (snd::readSound(root / n, pcm[n], error)) continue;
            errors[n] = error;
            pcm.erase(n);
        }
    }
    // A name that is unknown or failed to decode gives an empty sound, so a test fails on its
    // measurements instead of on a bad reference. The empty one is static because the caller
    // receives a reference to it.
    const snd::Pcm& operator[](const std::string& name) const {
        static const snd::Pcm empty;
        const auto it = pcm.find(name);
        return it == pcm.end() ? empty : it->second;
    }
    // Stays true when the built assets are used. The initialiser runs before the constructor's
    // body, so it can't overwrite the generator's result.
    bool generated = true;
};

const SoundSet& sounds() {
    // Made on the first call and then shared, so the decoding is paid for once, and const keeps
    // one test from changing it for the next.
    static const SoundSet set;
    return set;
}

// Goes by the extension alone, so the file type decides which limits on length and channels apply.
bool isMusic(const std::string& name) {
    return fs::path(name).extension() == ".mp3";
}

}  // namespace

TEST(SoundFiles, EveryListedSoundDecodesAudibleUnclippedAndSensiblyLong) {
    const SoundSet& set = sounds();
    ASSERT_TRUE(set.generated) << "the sound generator reported a failure";
    // Without this an empty list would pass, because the loop would have nothing to check.
    ASSERT_FALSE(set.names.empty()) << "assets/manifest/sounds.txt lists no sounds";
    for (const std::string& name : set.names) {
        SCOPED_TRACE(name);
        const auto error = set.errors.find(name);
        // The message is built only when the check fails, which is when error points at a real
        // entry. A failure ends the test, so later names aren't examined.
        ASSERT_EQ(error, set.errors.end()) << error->second;
        const snd::SoundStats stats = snd::analyse(set[name]);
        EXPECT_EQ(snd::qualityProblem(stats), "");
        EXPECT_EQ(set[name].rate, 44100);
        // Music must last 30 to 60 seconds and be in stereo. Effects must stay under 3 seconds,
        // and their channel count is left open.
        if (isMusic(name)) {
            EXPECT_GE(stats.seconds, 30.0);
            EXPECT_LE(stats.seconds, 60.0);
            EXPECT_EQ(set[name].channels, 2);
        } else {
            EXPECT_GT(stats.seconds, 0.03);
            EXPECT_LT(stats.seconds, 3.0);
        }
    }
}

// A loop that faded out or in would dip at every repeat; a loop is music only with a steady beat,
// the match's quicker than the menus'.
TEST(SoundFiles, MusicLoopsRunEdgeToEdgeOnASteadyBeat) {
    const SoundSet& set = sounds();
    struct Loop {
        const char* name;
        double beat;  // seconds
    };
    // Written as 60 over the beats per minute: 96 gives 0.625 s and 140 about 0.429 s.
    for (const Loop& loop : {Loop{"sound/menu.mp3", 60.0 / 96}, Loop{"sound/game.mp3", 60.0 / 140}}) {
        SCOPED_TRACE(loop.name);
        const snd::Pcm& pcm = set[loop.name];
        // Also stops the test for a loop that failed to decode, which arrives here as an empty
        // sound.
        ASSERT_GT(pcm.seconds(), 30.0);
        const double rms = snd::analyse(pcm).rms;
        // The edges are measured against the loop's own level, so a quiet loop can pass, but one
        // that fades at either end falls below 40%.
        EXPECT_GT(rmsOf(pcm, 0.0, 1.0), 0.4 * rms);
        EXPECT_GT(rmsOf(pcm, -1.0, 1.0), 0.4 * rms);
        const double beat = beatSeconds(pcm, 0.3, 0.8);
        // The two expected beats are about 0.196 s apart, so a tolerance of 0.02 can't take one
        // loop's beat for the other's.
        EXPECT_NEAR(beat, loop.beat, 0.02);
    }
}

// Each effect by what makes it recognisable.
TEST(SoundFiles, EffectsSoundLikeWhatTheyStandFor) {
    const SoundSet& set = sounds();
    struct Trait {
        const char* what;
        // Holds its own expectations and returns nothing. Each check captures by reference, so it
        // has to run while set is in scope, as it does in the loop at the end.
        std::function<void()> check;
    };
    const std::vector<Trait> traits = {
        {"the whistle is one shrill tone",
         [&] {
             // Filled in by dominantHz along with the pitch. The same measure separates the two
             // kinds of sound here: above 0.3 for the whistle's tone, below 0.2 for the swings'
             // noise.
             double share = 0;
             const double hz = dominantHz(set["sound/whistle.ogg"], &share);
             EXPECT_GT(hz, 2000.0);
             EXPECT_LT(hz, 4000.0);
             EXPECT_GT(share, 0.3);
         }},
        {"the smash cracks: at once, loud, and mostly over within a fifth of a second",
         [&] {
             const snd::Pcm& hit = set["sound/superHit.ogg"];
             EXPECT_LT(snd::analyse(hit).attackSeconds, 0.02);
             EXPECT_GT(loudestWindowRms(hit, 0.05), 0.2);
             // The attack shows that it starts at once; this shows that it dies away, with over
             // 60% of the energy spent in the first 0.2 s.
             EXPECT_GT(energyShareBefore(hit, 0.2), 0.6);
             EXPECT_GT(snd::analyse(hit).centroidHz, 1000.0);
         }},
        {"swings are short swooshes, the spike sharper than the plain swing",
         [&] {
             for (const char* n : {"sound/swing_spike.ogg", "sound/swing_normal.ogg"}) {
                 double share = 0;
                 dominantHz(set[n], &share);
                 EXPECT_LT(share, 0.2) << n << " should be breathy noise, not a tone";
                 EXPECT_LT(set[n].seconds(), 0.6) << n;
             }
             // Compared with each other and not with fixed limits, so both swings may be retuned
             // as long as the spike stays 1.5 times as bright.
             EXPECT_GT(snd::analyse(set["sound/swing_spike.ogg"]).centroidHz,
                       1.5 * snd::analyse(set["sound/swing_normal.ogg"]).centroidHz);
         }},
        {"coins jingle high",
         [&] {
             for (const char* n : {"sound/coin_update1.ogg", "sound/buyEquip.ogg"})
                 EXPECT_GT(snd::analyse(set[n]).centroidHz, 2500.0) << n;
         }},
        {"the wheel ticks over many pegs", [&] { EXPECT_GE(attackCount(set["sound/turntable.ogg"]), 12); }},
        {"a click is a click", [&] { EXPECT_LT(set["sound/normalClick.ogg"].seconds(), 0.2); }},
        {"women's voices sit well above men's",
         [&] {
             for (const auto& [male, female] :
                  {std::pair{"sound/jumpHit_Male.ogg", "sound/jumpHit_Female.ogg"},
                   std::pair{"sound/screamMale.ogg", "sound/screamFemale.ogg"}}) {
                 const double m = pitchHz(set[male]), f = pitchHz(set[female]);
                 EXPECT_GT(m, 90.0) << male;
                 EXPECT_LT(m, 260.0) << male;
                 // Limits the ratio check below from above: with a male pitch of 200 Hz the female
                 // one must lie between 320 and 600, so a wildly high reading fails.
                 EXPECT_LT(f, 600.0) << female;
                 EXPECT_GT(f, 1.6 * m) << female << " against " << male;
             }
         }},
        {"the crowd cheers bright on a win and groans, sinking, on a loss",
         [&] {
             const snd::Pcm& win = set["sound/win.ogg"];
             const snd::Pcm& lose = set["sound/lose.ogg"];
             EXPECT_GT(snd::analyse(win).centroidHz, 1.2 * snd::analyse(lose).centroidHz);
             // Compares a late stretch of the same sound with an early one. The brightness has to
             // fall by more than a fifth, which is the sinking; a groan that was dull all through
             // would fail.
             EXPECT_LT(centroidBetween(lose, 0.6, 0.9), 0.8 * centroidBetween(lose, 0.05, 0.35));
         }},
    };
    for (const Trait& t : traits) {
        // Names the trait in every failure inside its check, where the line alone wouldn't tell
        // which sound was meant.
        SCOPED_TRACE(t.what);
        t.check();
    }
}

// Two effects that a player could not tell apart would be one sound under two names.
TEST(SoundFiles, NoTwoEffectsAreAlike) {
    const SoundSet& set = sounds();
    std::vector<std::pair<std::string, std::vector<double>>> prints;
    // Fingerprints are taken once per effect and then compared in pairs. Music is left out.
    for (const std::string& n : set.names)
        if (!isMusic(n)) prints.emplace_back(n, fingerprint(set[n]));
    for (size_t a = 0; a < prints.size(); ++a)
        for (size_t b = a + 1; b < prints.size(); ++b) {
            double d = 0;
            // Both fingerprints are read with the length of the first, so fingerprint() must give
            // the same number of values for every sound.
            for (size_t k = 0; k < prints[a].second.size(); ++k)
                d += std::pow(prints[a].second[k] - prints[b].second[k], 2);
            // A straight-line distance over all the values: a difference of 0.2 in one value is
            // too alike, but in two values it gives about 0.28 and passes.
            EXPECT_GT(std::sqrt(d), 0.25)
                << prints[a].first << " and " << prints[b].first << " are too alike";
        }
}
