#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

// The instruments of the little studio the two music loops are played on.
enum class Instrument {
    Kick,
    Snare,
    Rim,
    HatClosed,
    HatOpen,
    Crash,
    Shaker,
    Bass,
    SoftBass,
    Lead,
    Flute,
    Pad,
    Pluck,
    Bell
};

// A note: where it starts and how long it lasts, in beats; midi pitch (drums ignore it).
struct Note {
    double beat;
    double length;
    int midi;
    float velocity = 1.0f;
};

struct Part {
    Instrument instrument;
    float gain = 1.0f;
    float pan = 0.0f;     // -1 left .. 1 right
    float reverb = 0.0f;  // share sent to the hall
    std::vector<Note> notes;
};

struct Song {
    double bpm = 120;
    int bars = 16;  // of four beats; the song loops after the last bar
    std::vector<Part> parts;
    uint32_t seed = 1;
};

// Interleaved stereo, exactly bars x 4 beats long. Notes that ring past the end are folded back
// onto the start, so the loop joins without a gap or a click.
std::vector<float> renderSong(const Song& song);

// Writing notes compactly. Lengths are in sixteenth notes; a melody is a list of tokens "E5:4"
// (note name, optional # or b, octave, ':' length) with "-:4" for a rest.
std::vector<Note> melody(const std::string& tokens, double startBeat, int transpose = 0,
                         float velocity = 1.0f);
// The same notes moved by whole steps of the C major (A minor) scale both loops are in, so a
// harmony line stays in key: -2 is a third below. Notes outside the scale are left alone.
std::vector<Note> diatonicShift(std::vector<Note> notes, int degrees);
// One bar's drum line of 16 steps: 'x' a hit, 'o' a softer hit, anything else a rest; repeated
// over `bars` bars from startBar.
std::vector<Note> drumLine(const std::string& steps, int startBar, int bars);

// The two loops of the game.
Song menuSong();
Song gameSong();

}  // namespace snd
