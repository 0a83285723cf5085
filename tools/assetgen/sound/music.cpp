/*
 * Turns note text and drum patterns into timed notes and renders a whole song as an interleaved
 * stereo loop. The note builders work in beats; renderSong converts beats to samples, has
 * renderNote make a mono sound per note, pans it into two channels and feeds a shared hall buffer.
 * Reverb, folding the tail onto the start and setting the level come last, once the notes are
 * mixed. Random loudness and noise seeds follow the order of parts and notes, so reordering them
 * alters the sound.
 */
#include "music.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/log.h"
#include "reverb.h"
#include "tones.h"

namespace snd {

namespace {

Samples kick(float v) {
    const int n = samplesFor(0.4);
    Samples s(n);
    Osc osc;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 155 Hz towards 45 Hz and has reached about 85 Hz after 30 ms, which
        // gives the beat its punch.
        const double hz = 45 + 110 * std::exp(-t / 0.03);
        s[i] = v * osc.sine(hz) * expDecay(t, 0.16);
    }
    // After 0.4 s the decay still stands at about 8 percent, so the end needs its fade.
    declick(s, 0.0005, 0.02);
    return s;
}

// High-passed noise with an exponential decay, shared by snare, rim, hats and crash: the cutoff
// sets how thin it sounds and tau how long it rings.
Samples noiseHit(double seconds, double highpassHz, double tau, float v, uint32_t seed) {
    Rng rng(seed);
    Biquad hp;
    hp.highpass(highpassHz);
    Samples s(samplesFor(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = v * hp.process(rng.bipolar()) * expDecay(i / 44100.0, tau);
    declick(s, 0.0005, 0.01);
    return s;
}

Samples snare(float v, uint32_t seed) {
    Samples s = noiseHit(0.25, 1500, 0.07, v * 0.8f, seed);
    mixInto(s, tone(Wave::Triangle, 200, 0.12, 0.001, 0.04, 170), 0, v * 0.6f);
    return s;
}

// Detuned saws through a low-pass; the filter opens by `open` Hz at the attack and settles.
Samples filteredSaws(double hz, double seconds, double cutoff, double open, double attack, double release,
                     int voices, float v) {
    // The release comes after the note's nominal length, so the buffer is longer than the note and
    // neighbouring notes overlap slightly.
    const double total = seconds + release;
    const int n = samplesFor(total);
    Samples s(n, 0.0f);
    std::vector<Osc> osc;
    // Staggered starting phases keep the voices from peaking together on the first sample.
    for (int k = 0; k < voices; ++k) osc.emplace_back(0.21 * k);
    Biquad lp;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) lp.lowpass(cutoff + open * std::exp(-t / 0.09), 0.9);
        float x = 0;
        // The detuning is symmetric about the true pitch: three voices play at 0.996, 1 and 1.004
        // times hz, and a single voice is exactly in tune.
        for (int k = 0; k < voices; ++k) x += osc[k].saw(hz * (1.0 + 0.004 * (k - (voices - 1) * 0.5)));
        s[i] = v * lp.process(x / voices) * ahr(t, attack, std::max(0.0, seconds - attack), release);
    }
    return s;
}

Samples flute(double hz, double seconds, float v) {
    const double total = seconds + 0.12;
    const int n = samplesFor(total);
    Samples s(n);
    Osc a, b;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The vibrato grows to its full 0.6 percent over 0.3 s, so short notes stay almost
        // straight.
        const double vib = 1.0 + 0.006 * std::min(1.0, t / 0.3) * std::sin(2 * kPi * 5.2 * t);
        const float env = ahr(t, 0.025, std::max(0.0, seconds - 0.025), 0.12);
        s[i] = v * env * (0.8f * a.triangle(hz * vib) + 0.2f * b.sine(2 * hz * vib));
    }
    return s;
}

Samples lead(double hz, double seconds, float v) {
    // The saws carry the note, and a square an octave lower adds weight at a quarter of the level.
    // Its envelope uses the same 0.08 s release so that both layers end together.
    Samples s = filteredSaws(hz, seconds, 2500, 3000, 0.005, 0.08, 2, v);
    Samples sq = tone(Wave::Square, hz * 0.5, seconds + 0.08, 0.005, 10.0);
    for (size_t i = 0; i < sq.size() && i < s.size(); ++i)
        s[i] += 0.25f * v * sq[i] * ahr(i / 44100.0, 0, seconds, 0.08);
    return s;
}

Samples renderNote(Instrument inst, const Note& note, double beatSeconds, uint32_t seed) {
    const double hz = midiToHz(note.midi);
    // Note lengths are in beats: at 120 bpm a beat lasts 0.5 s, so a length of 2 gives 1 s. The
    // percussion cases ignore both pitch and length and use fixed durations.
    const double seconds = note.length * beatSeconds;
    const float v = note.velocity;
    switch (inst) {
        case Instrument::Kick:
            return kick(v);
        case Instrument::Snare:
            return snare(v, seed);
        case Instrument::Rim: {
            Samples s = tone(Wave::Triangle, 1700, 0.05, 0.0005, 0.008);
            mixInto(s, noiseHit(0.03, 3000, 0.004, 0.5f, seed), 0);
            for (float& x : s) x *= v;
            return s;
        }
        case Instrument::HatClosed:
            return noiseHit(0.06, 7000, 0.015, v, seed);
        case Instrument::HatOpen:
            return noiseHit(0.3, 6500, 0.09, v, seed);
        case Instrument::Crash:
            return noiseHit(1.6, 4500, 0.45, v, seed);
        case Instrument::Shaker: {
            Samples s = sweptNoise(0.07, 6000, 7000, 1.2, 0.02, 0.05, seed);
            for (float& x : s) x *= v;
            return s;
        }
        case Instrument::Bass:
            // Holding only 0.9 of the length separates repeated notes: a 0.5 s note holds for 0.45
            // s and releases over 0.03 s.
            return filteredSaws(hz, seconds * 0.9, 250, 1400, 0.003, 0.03, 1, v);
        case Instrument::SoftBass: {
            Samples s = tone(Wave::Triangle, hz, seconds * 0.95, 0.01, seconds * 0.8);
            mixInto(s, tone(Wave::Sine, hz, seconds * 0.95, 0.01, seconds), 0, 0.7f);
            for (float& x : s) x *= v;
            return s;
        }
        case Instrument::Lead:
            return lead(hz, seconds, v);
        case Instrument::Flute:
            return flute(hz, seconds, v);
        case Instrument::Pad:
            return filteredSaws(hz, seconds, 900, 300, 0.25, 0.5, 3, v);
        case Instrument::Pluck: {
            // The minimum lets short notes ring: a 0.2 s note would get 0.3 s and is raised to 0.4
            // s. Bells do the same with 0.8 s.
            Samples s = pluck(hz, std::max(0.4, seconds * 1.5), 0.7, seed);
            for (float& x : s) x *= v;
            return s;
        }
        case Instrument::Bell: {
            Samples s = bell(hz, std::max(0.8, seconds * 2), 0.9);
            for (float& x : s) x *= v;
            return s;
        }
    }
    return {};
}

int noteNumber(const std::string& token, size_t& pos) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    // The letter must be a to g, as it indexes the table directly; melody() checks this before
    // calling. "a4" gives 9 + 12 * 5 = 69, the 440 Hz note of midiToHz, and in "bb3" the second b
    // is the flat, giving 58.
    int n = semis[std::tolower(token[pos]) - 'a'];
    ++pos;
    if (pos < token.size() && token[pos] == '#')
        ++n, ++pos;
    else if (pos < token.size() && token[pos] == 'b')
        --n, ++pos;
    int octave = 0;
    while (pos < token.size() && std::isdigit(static_cast<unsigned char>(token[pos])))
        octave = octave * 10 + (token[pos++] - '0');
    return n + 12 * (octave + 1);
}

}  // namespace

// Reads tokens separated by blanks: a note name with octave, or "-" for a rest, then an optional
// colon and a length in quarters of a beat. From beat 0, "c4:2 -:2 e4" puts c4 at 0 for half a
// beat and e4 at 1 for a whole one. The text after a colon must start with a number, or std::stod
// throws.
std::vector<Note> melody(const std::string& tokens, double startBeat, int transpose, float velocity) {
    std::vector<Note> notes;
    double beat = startBeat;
    size_t i = 0;
    while (i < tokens.size()) {
        while (i < tokens.size() && std::isspace(static_cast<unsigned char>(tokens[i]))) ++i;
        if (i >= tokens.size()) break;
        size_t end = tokens.find_first_of(" \t\n", i);
        if (end == std::string::npos) end = tokens.size();
        const std::string token = tokens.substr(i, end - i);
        i = end;
        const size_t colon = token.find(':');
        const double length = colon == std::string::npos ? 4 : std::stod(token.substr(colon + 1));
        const char name = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
        if (name != '-' && (name < 'a' || name > 'g')) {
            engine::log("assetgen: \"%s\" is not a note; played as a rest", token.c_str());
        } else if (name != '-') {
            size_t pos = 0;
            notes.push_back({beat, length / 4.0, noteNumber(token, pos) + transpose, velocity});
        }
        // Rests and unknown names move time on as well, so a bad name does not shift the notes
        // after it.
        beat += length / 4.0;
    }
    return notes;
}

// Moves notes by steps of the C major scale, for harmony lines; notes outside that scale keep
// their pitch. The list is taken by value, so the caller's copy is unchanged.
std::vector<Note> diatonicShift(std::vector<Note> notes, int degrees) {
    static const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    for (Note& n : notes) {
        const int octave = n.midi / 12, pc = n.midi % 12;
        const int* at = std::find(std::begin(scale), std::end(scale), pc);
        if (at == std::end(scale)) continue;
        const int degree = static_cast<int>(at - scale) + degrees + 70;  // +70 keeps it positive
        // The 70 added above is ten octaves of seven degrees, taken back here by the -10. Moving
        // 64 up two degrees gives 2 + 2 + 70 = 74, so octave 5 + 10 - 10 and scale[4], which is
        // 67; moving 60 down one gives 59.
        n.midi = (octave + degree / 7 - 10) * 12 + scale[degree % 7];
    }
    return notes;
}

// Repeats a pattern of up to 16 quarter-beat steps in each bar: 'x' is a full hit, 'o' a soft one
// and other characters are silent. Step 4 of bar 2 falls on beat 2 * 4 + 4 * 0.25 = 9. Pitch is 0
// because the drums ignore it.
std::vector<Note> drumLine(const std::string& steps, int startBar, int bars) {
    std::vector<Note> notes;
    for (int bar = startBar; bar < startBar + bars; ++bar)
        for (size_t k = 0; k < steps.size() && k < 16; ++k) {
            if (steps[k] == 'x') notes.push_back({bar * 4.0 + k * 0.25, 0.25, 0, 1.0f});
            if (steps[k] == 'o') notes.push_back({bar * 4.0 + k * 0.25, 0.25, 0, 0.55f});
        }
    return notes;
}

std::vector<float> renderSong(const Song& song) {
    const double beatSeconds = 60.0 / song.bpm;
    const size_t length = static_cast<size_t>(samplesFor(song.bars * 4 * beatSeconds));
    // Gives notes that outlast the final bar four seconds to ring; anything later is dropped.
    const size_t tail = static_cast<size_t>(samplesFor(4.0));
    Samples left(length + tail, 0.0f), right(length + tail, 0.0f), hall(length + tail, 0.0f);
    Rng humanise(song.seed);
    uint32_t noteSeed = song.seed * 7919;
    for (const Part& part : song.parts) {
        // Constant-power panning: pan -1 gives gains 1 and 0, the centre about 0.707 on both
        // sides, and +1 gives 0 and 1, so a part keeps its loudness wherever it sits.
        const float gl = part.gain * static_cast<float>(std::cos((part.pan + 1) * kPi / 4));
        const float gr = part.gain * static_cast<float>(std::sin((part.pan + 1) * kPi / 4));
        for (const Note& note : part.notes) {
            Note played = note;
            // Varies loudness between 0.92 and 1 of the written velocity; the timing stays exact.
            played.velocity *= 0.92f + 0.08f * humanise.uniform();
            // A fresh seed per note keeps repeated drum hits from sounding identical.
            const Samples s = renderNote(part.instrument, played, beatSeconds, ++noteSeed);
            const size_t at = static_cast<size_t>(samplesFor(note.beat * beatSeconds));
            for (size_t i = 0; i < s.size(); ++i) {
                const size_t k = at + i;
                if (k >= left.size()) break;
                left[k] += gl * s[i];
                right[k] += gr * s[i];
                hall[k] += part.reverb * part.gain * s[i];
            }
        }
    }
    // The hall in two slightly different sizes gives the stereo room.
    Samples hallL = hall, hallR = hall;
    reverb(hallL, 1.0, 1.6, 1.0f);
    reverb(hallR, 1.13, 1.6, 1.0f);
    std::vector<float> out(length * 2, 0.0f);
    // Subtracting the dry hall signal keeps only what the reverb changed, since left and right
    // already hold the dry notes. The size checks matter because the buffers need not have equal
    // lengths after the reverb.
    for (size_t k = 0; k < hallL.size(); ++k) {
        // Everything past the loop's end wraps round onto its start.
        const size_t at = k % length;
        const float l =
            (k < left.size() ? left[k] : 0.0f) + 0.35f * (hallL[k] - (k < hall.size() ? hall[k] : 0.0f));
        const float r = (k < right.size() ? right[k] : 0.0f) +
                        0.35f * (k < hallR.size() ? hallR[k] - (k < hall.size() ? hall[k] : 0.0f) : 0.0f);
        out[at * 2] += l;
        out[at * 2 + 1] += r;
    }
    // A gentle soft knee tames the drum peaks before the level is set.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // A silent song returns here, before the division by peak.
    if (peak <= 0) return out;
    // The loudest sample maps to exactly 1 while one at half the peak rises to about 0.72, so
    // quieter parts gain level against the peaks. The next line then sets the final peak to 0.88.
    for (float& v : out) v = std::tanh(1.6f * v / peak) / std::tanh(1.6f);
    for (float& v : out) v *= 0.88f;
    return out;
}

}  // namespace snd
