// The replay file's reader: any bytes parse or are refused with one line; a replay it took holds only
// numbers the match can use (a carried score far from the int's end, inputs and a trail up to the end
// tick) and is written back as a file that reads again to the same replay. Each input is tried twice:
// as it is, and sealed with a checksum that matches, so the checks behind the checksum are reached.
#include <string>

#include "Match/AxReplayFile.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

namespace {

void tryReplay(const std::string& text) {
    std::string error;
    const std::optional<AxReplay> replay = parseReplay(text, error);
    if (!replay) {
        fuzz::checkThat(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
        return;
    }
    fuzz::checkThat(replay->startScore >= 0 && replay->startScore <= AxReplay::kHighestStartScore,
                    "the carried score is in range");
    fuzz::checkThat(replay->inputs.empty() || replay->inputs.back().tick <= replay->endTick,
                    "no input comes after the end");
    fuzz::checkThat(replay->endTick <= AxReplay::kMaxTicks, "the end comes within a match's ticks");
    fuzz::checkThat(
        replay->trail.empty() || replay->firstTrailTick + replay->trail.size() - 1 == replay->endTick,
        "the trail ends at the end");
    const std::optional<AxReplay> again = parseReplay(formatReplay(*replay), error);
    fuzz::checkThat(again && *again == *replay, "a written replay reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tryReplay(text);
    // The lines without the checksum the input may end with, sealed.
    const std::size_t check = text.rfind("check ");
    tryReplay(sealReplay(text.substr(0, check == std::string::npos ? text.size() : check)));
    return 0;
}
