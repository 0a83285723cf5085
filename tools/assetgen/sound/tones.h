#pragma once

#include <cstdint>
#include <vector>

#include "dsp.h"

// Ready-made sounds the effects and the instruments are built from.
namespace snd {

// Plucked string (Karplus-Strong): bright at the pick, mellowing as it rings.
Samples pluck(double hz, double seconds, double brightness, uint32_t seed);

// Noise through a band-pass whose centre glides from hzFrom to hzTo (exponentially) under an
// attack-hold-release envelope: swooshes, zips, whooshes.
Samples sweptNoise(double seconds, double hzFrom, double hzTo, double q, double attack, double release,
                   uint32_t seed);

enum class Wave { Sine, Triangle, Square, Saw };
// One note of an oscillator: linear attack, exponential decay (time constant tau), optional
// pitch glide to glideTo (Hz, 0 = none) over the note.
Samples tone(Wave wave, double hz, double seconds, double attack, double tau, double glideTo = 0);
// Notes one after another (each `step` seconds later), each `seconds` long, mixed into one sound.
Samples arpeggio(Wave wave, const std::vector<double>& midiNotes, double step, double seconds, double tau);

// Bell-like tone: a few inharmonic partials, each with its own decay.
Samples bell(double hz, double seconds, double brightness = 1.0);
// A coin: two high metallic partials and a tick.
Samples coin(double hz, double seconds, uint32_t seed);

}  // namespace snd
