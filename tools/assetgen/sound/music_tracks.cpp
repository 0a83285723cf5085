// The two loops: the menus' tune (bright, calm, C major) and the match's (driving, A minor).
#include <array>

#include "music.h"

namespace snd {

namespace {

// Root (midi, bass octave) and chord tones (semitones above the root) of one bar.
struct Chord {
    int root;
    std::array<int, 3> tones;
};
constexpr std::array<int, 3> kMajor = {0, 4, 7};
constexpr std::array<int, 3> kMinor = {0, 3, 7};

Part chordPart(Instrument inst, const std::vector<Chord>& bars, int octaveUp, float gain, float reverb) {
    Part p{inst, gain, 0.0f, reverb, {}};
    for (size_t b = 0; b < bars.size(); ++b)
        for (int t : bars[b].tones) p.notes.push_back({b * 4.0, 4.0, bars[b].root + 12 * octaveUp + t, 0.5f});
    return p;
}

// Broken chords in steps of `step` beats, climbing through the chord tones and the octave.
Part arpPart(Instrument inst, const std::vector<Chord>& bars, int firstBar, int lastBar, int octaveUp,
             double step, float gain, float pan, float reverb) {
    Part p{inst, gain, pan, reverb, {}};
    for (int b = firstBar; b < lastBar; ++b) {
        const Chord& c = bars[b % bars.size()];
        const int shape[] = {c.tones[0], c.tones[1], c.tones[2], c.tones[0] + 12, c.tones[2], c.tones[1]};
        int k = 0;
        for (double beat = 0; beat < 4.0 - 1e-9; beat += step, ++k)
            p.notes.push_back(
                {b * 4.0 + beat, step, c.root + 12 * octaveUp + shape[k % 6], k % 2 ? 0.7f : 1.0f});
    }
    return p;
}

void append(std::vector<Note>& to, const std::vector<Note>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

Song menuSong() {
    Song song;
    song.bpm = 96;
    song.bars = 16;  // 40 s
    song.seed = 101;
    const Chord C{48, kMajor}, G{43, kMajor}, Am{45, kMinor}, F{41, kMajor};
    const std::vector<Chord> bars = {C, G, Am, F, C, G, F, G, C, G, Am, F, C, G, F, G};

    const std::string tune =
        "E5:4 G5:4 C6:6 B5:2  D6:4 B5:4 G5:8  A5:4 C6:4 E6:6 D6:2  C6:4 A5:4 F5:8 "
        "G5:4 E5:2 G5:2 C6:4 E6:4  D6:6 C6:2 B5:4 G5:4  A5:4 C6:4 F6:4 E6:2 D6:2  D6:8 -:4 G5:2 B5:2";
    Part flute{Instrument::Flute, 0.6f, -0.15f, 0.35f, melody(tune, 0, 0, 0.9f)};
    // Second time round the bell takes the tune, with a pluck a third below it.
    Part bell{Instrument::Bell, 0.45f, 0.2f, 0.4f, melody(tune, 32, 0, 0.9f)};
    Part harmony{Instrument::Pluck, 0.3f, -0.3f, 0.3f, diatonicShift(melody(tune, 32, 0, 0.8f), -2)};

    Part bass{Instrument::SoftBass, 0.4f, 0.0f, 0.05f, {}};
    for (int b = 0; b < song.bars; ++b) {
        bass.notes.push_back({b * 4.0, 2.0, bars[b].root, 1.0f});
        bass.notes.push_back({b * 4.0 + 2.0, 1.5, bars[b].root + 7, 0.8f});
        bass.notes.push_back({b * 4.0 + 3.5, 0.5, bars[b].root + 12, 0.6f});
    }
    Part kick{Instrument::Kick, 0.45f, 0.0f, 0.0f, drumLine("x.......x.....o.", 0, 16)};
    Part rim{Instrument::Rim, 0.25f, 0.1f, 0.2f, drumLine("....x.......x...", 0, 16)};
    Part shaker{Instrument::Shaker, 0.18f, 0.35f, 0.1f, drumLine("o.x.o.x.o.x.o.x.", 0, 16)};

    song.parts = {flute,
                  bell,
                  harmony,
                  bass,
                  kick,
                  rim,
                  shaker,
                  chordPart(Instrument::Pad, bars, 1, 0.16f, 0.5f),
                  arpPart(Instrument::Pluck, bars, 0, 16, 2, 0.5, 0.22f, 0.35f, 0.3f)};
    return song;
}

Song gameSong() {
    Song song;
    song.bpm = 140;
    song.bars = 24;  // about 41 s
    song.seed = 202;
    const Chord Am{45, kMinor}, F{41, kMajor}, C{48, kMajor}, G{43, kMajor};
    std::vector<Chord> bars;
    for (int i = 0; i < 6; ++i) bars.insert(bars.end(), {Am, F, C, G});

    const std::string tune =
        "A4:3 C5:3 E5:2 A5:4 G5:2 E5:2  F5:3 E5:3 C5:2 A4:4 C5:4  E5:3 G5:3 C6:2 B5:4 G5:4 "
        "D5:3 G5:3 B5:2 D6:4 B5:2 G5:2  A5:4 E5:2 A5:2 C6:4 B5:2 A5:2  A5:4 F5:4 C6:4 A5:4 "
        "G5:3 E5:3 G5:2 C6:4 E6:4  D6:6 B5:2 G5:4 D5:4";
    // Bars 0-3 intro, 4-11 the tune, 12-19 the tune again doubled an octave down, 20-23 the drop
    // back into the intro.
    Part lead{Instrument::Lead, 0.4f, 0.0f, 0.25f, melody(tune, 16)};
    append(lead.notes, melody(tune, 48));
    Part lower{Instrument::Lead, 0.2f, -0.25f, 0.2f, melody(tune, 48, -12, 0.8f)};

    Part bass{Instrument::Bass, 0.38f, 0.0f, 0.0f, {}};
    for (int b = 0; b < song.bars; ++b)
        for (int k = 0; k < 8; ++k)
            bass.notes.push_back(
                {b * 4.0 + k * 0.5, 0.5, bars[b].root - 12 + (k % 2 ? 12 : 0), k % 2 ? 0.8f : 1.0f});

    Part kick{Instrument::Kick, 0.6f, 0.0f, 0.0f, drumLine("x...x...x...x...", 0, 24)};
    Part snare{Instrument::Snare, 0.45f, 0.05f, 0.15f, drumLine("....x.......x...", 0, 24)};
    // A snare roll into bar 4, bar 12 and back round to the top.
    for (int bar : {3, 11, 19, 23}) {
        snare.notes.push_back({bar * 4.0 + 3.25, 0.25, 0, 0.6f});
        snare.notes.push_back({bar * 4.0 + 3.5, 0.25, 0, 0.8f});
        snare.notes.push_back({bar * 4.0 + 3.75, 0.25, 0, 1.0f});
    }
    Part hats{Instrument::HatClosed, 0.22f, 0.3f, 0.05f, drumLine("x.o.x.o.x.o.x.oo", 0, 24)};
    Part open{Instrument::HatOpen, 0.16f, -0.3f, 0.1f, drumLine("..x...x...x...x.", 4, 16)};
    // A crash marks the top of each section, the loop's own start included.
    Part crash{Instrument::Crash, 0.22f, 0.25f, 0.3f, {}};
    for (int bar : {0, 4, 12, 20}) crash.notes.push_back({bar * 4.0, 1.0, 0, 1.0f});

    song.parts = {lead,
                  lower,
                  bass,
                  kick,
                  snare,
                  hats,
                  open,
                  crash,
                  chordPart(Instrument::Pad, bars, 1, 0.12f, 0.4f),
                  arpPart(Instrument::Pluck, bars, 0, 24, 2, 0.25, 0.18f, -0.4f, 0.2f)};
    return song;
}

}  // namespace snd
