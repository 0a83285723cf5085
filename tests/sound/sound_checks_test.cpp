// The generator's own pieces: the codecs round-trip, bad files are refused, the quality check
// catches silence and clipping, and synthesis is the same on every run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound_measures.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/sound/analysis.h"
#include "tools/assetgen/sound/codec.h"
#include "tools/assetgen/sound/effects.h"
#include "tools/assetgen/sound/music.h"
#include "tools/assetgen/sound/sound_gen.h"

namespace fs = std::filesystem;

namespace {

// Runs the sound generator's parts on small inputs with known answers: tones go through the codecs
// and the quality check, short scores through the note readers, and each effect is made twice and
// compared. sine() supplies the tones at 44100 Hz, with the same value in every channel and no
// limit on the amplitude, so that it can also build sounds that are too loud. Tests that need
// files work in a folder of their own.
snd::Pcm sine(double hz, double seconds, float amplitude, int channels) {
    snd::Pcm p;
    p.rate = 44100;
    p.channels = channels;
    // Counts moments in time, not values: one second in stereo is 44100 moments and 88200 values.
    const int n = static_cast<int>(seconds * p.rate);
    // Time is the outer loop and the channel the inner one, which gives the interleaved order
    // left, right, left, right.
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            p.data.push_back(amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / p.rate)));
    return p;
}

// A fresh folder for each test, removed after it.
class TempDir : public ::testing::Test {
  protected:
    // Must stay above dir. Members are initialised in the order they are declared, and dir takes
    // its path from this one.
    testing_support::TempDir temp;
    const fs::path dir = temp.path();
};

using Codecs = TempDir;

}  // namespace

TEST_F(Codecs, VorbisAndMp3KeepLengthLevelAndPitch) {
    struct Case {
        const char* file;
        int channels;
    };
    // The channel count also picks the writer below: mono goes to Ogg Vorbis and stereo to MP3.
    for (const Case& c : {Case{"tone.ogg", 1}, Case{"tone.mp3", 2}}) {
        SCOPED_TRACE(c.file);
        const snd::Pcm in = sine(440, 1.0, 0.5f, c.channels);
        std::string error;
        const fs::path file = dir / c.file;
        const bool written = c.channels == 1 ? snd::writeOggVorbis(file, in.data, 1, in.rate, 0.5f, error)
                                             : snd::writeMp3(file, in.data, 2, in.rate, 128, error);
        ASSERT_TRUE(written) << error;
        snd::Pcm out;
        ASSERT_TRUE(snd::readSound(file, out, error)) << error;
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.rate, 44100);
        // MP3 frames pad the end by up to a frame and the encoder delay.
        EXPECT_NEAR(out.seconds(), 1.0, 0.06);
        // Both formats are lossy, so level and pitch are compared with some slack and not value by
        // value.
        EXPECT_NEAR(snd::analyse(out).peak, 0.5, 0.05);
        EXPECT_NEAR(sound_test::dominantHz(out), 440.0, 12.0);
    }
}

TEST_F(Codecs, MissingOrForeignFilesAreRefusedWithAReason) {
    std::ofstream(dir / "noise.ogg") << "this is not a sound";
    std::ofstream(dir / "noise.mp3") << "neither is this";
    // Creates a file of zero bytes, a different case from the files with the wrong content.
    std::ofstream(dir / "empty.mp3");
    for (const char* name : {"noise.ogg", "noise.mp3", "empty.mp3", "absent.ogg", "absent.mp3", "tone.wav"}) {
        SCOPED_TRACE(name);
        // Fresh for each name, so a reason left by an earlier file can't pass for this one's.
        snd::Pcm out;
        std::string error;
        EXPECT_FALSE(snd::readSound(dir / name, out, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SoundQuality, SilenceAndClippingAreCaughtAndAFairToneIsNot) {
    struct Case {
        const char* what;
        snd::Pcm pcm;
        const char* problem;  // start of the reason, "" when the sound passes
    };
    snd::Pcm empty;
    // Rate and channels are filled in, so the lack of samples is the one thing wrong with this
    // sound.
    empty.rate = 44100;
    empty.channels = 1;
    const Case cases[] = {
        {"a fair tone", sine(440, 0.5, 0.7f, 1), ""},
        {"digital silence", sine(440, 0.5, 0.0f, 1), "silent"},
        {"a whisper far below hearing in a game", sine(440, 0.5, 0.003f, 1), "silent"},
        {"no samples at all", empty, "empty"},
        {"a tone driven into the rails", sine(440, 0.5, 1.6f, 1), "clipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snd::Pcm pcm = c.pcm;
        // Clamping turns the 1.6 tone into flat runs at full level: the sine is beyond 1/1.6 =
        // 0.625 for about 57% of the time. The other tones stay as they were.
        for (float& v : pcm.data) v = std::clamp(v, -1.0f, 1.0f);  // as a decoder hands it over
        const std::string problem = snd::qualityProblem(snd::analyse(pcm));
        // Compares the start alone, so the rest of the reason may be reworded. A case that expects
        // no problem would match any text this way, so it gets the full comparison below.
        EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << problem;
        if (!*c.problem) {
            EXPECT_EQ(problem, "");
        }
    }
}

TEST(SoundSynthesis, EveryEffectComesOutTheSameOnEveryRun) {
    for (const snd::Effect& e : snd::effectList()) {
        SCOPED_TRACE(e.file);
        // Both calls run in one process and must match exactly, so an effect that uses noise has
        // to restart it on each call and not carry on from the last.
        EXPECT_EQ(e.make(), e.make());
    }
}

TEST_F(TempDir, AnOutputFolderThatCannotBeMadeFailsTheRunWithALogLine) {
    // A plain file takes the name of the parent folder, so "assets" can't be created beneath it.
    std::ofstream(dir / "taken") << "a file where the asset folder should go";
    testing_support::LogCapture log;
    EXPECT_FALSE(generateSounds(dir, dir / "taken" / "assets"));
    const std::vector<std::string> lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("cannot create"), std::string::npos) << lines.back();
}

// A wrong note name or length would put a whole loop out of tune or out of time.
TEST(SoundScores, NoteNamesLengthsAndRestsLandWhereWritten) {
    // The number after the colon counts quarter beats: 4 is one beat and 2 is half. From beat 8,
    // A4 ends at 9, C#5 at 9.5, the rest at 10 and Bb3 at 12. A note without a number lasts one
    // beat, whatever came before it.
    const std::vector<snd::Note> notes = snd::melody("A4:4 C#5:2 -:2 Bb3:8 c6", 8);
    struct Expected {
        double beat, length;
        int midi;
    };
    const Expected expected[] = {{8.0, 1.0, 69}, {9.0, 0.5, 73}, {10.0, 2.0, 58}, {12.0, 1.0, 84}};
    // Five entries give four notes, because the rest moves time on without adding one.
    ASSERT_EQ(notes.size(), std::size(expected));
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].beat);
        EXPECT_DOUBLE_EQ(notes[i].length, expected[i].length);
        EXPECT_EQ(notes[i].midi, expected[i].midi);
    }
    // The "o" comes four steps, or one beat, after the "x". The pattern is played once in each
    // four-beat bar, starting with the one at beat 8, so it falls on 8 + 1 = 9 and 12 + 1 = 13.
    const std::vector<snd::Note> hits = snd::drumLine("x...o...", 2, 2);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_DOUBLE_EQ(hits[1].beat, 9.0);
    EXPECT_LT(hits[1].velocity, hits[0].velocity);
    EXPECT_DOUBLE_EQ(hits[3].beat, 13.0);
}

TEST(SoundScores, AHarmonyAThirdBelowStaysInKey) {
    // C5 E5 G5 B5 C6 a scale third lower: A4 C5 E5 G5 A5; a note outside the key is left alone.
    std::vector<snd::Note> line;
    for (int midi : {72, 76, 79, 83, 84, 78}) line.push_back({0, 1, midi});
    // Two steps down the scale, not a fixed number of semitones: C5 (72) drops 3 to 69, while E5
    // (76) drops 4 to 72. F sharp (78) is not in the scale and stays.
    const std::vector<snd::Note> harmony = snd::diatonicShift(line, -2);
    const int expected[] = {69, 72, 76, 79, 81, 78};
    for (size_t i = 0; i < harmony.size(); ++i) EXPECT_EQ(harmony[i].midi, expected[i]) << "note " << i;
}
