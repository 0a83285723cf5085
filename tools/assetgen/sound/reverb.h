#pragma once

#include "dsp.h"

namespace snd {

// Small room: parallel combs into series all-passes (Schroeder). `size` scales the delays
// (1 = a hall of a sports centre), `wet` the reverberant part; the result grows by the tail.
void reverb(Samples& s, double size, double decaySeconds, float wet);

}  // namespace snd
