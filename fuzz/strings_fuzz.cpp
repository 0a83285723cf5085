// A strings file through the localised-text service: every key the game asks for, in both
// languages, answers a text or "" and never takes the game down.
#include "SDK/Cores/AxInterNational.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

namespace {
// A sample of the keys the screens ask for, and keys the file cannot be expected to hold.
const char* const kKeys[] = {"start", "shop", "task", "tip1", "tip10", "gold", "", "\xff", "plist", "dict"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    for (const char* head : {"en_", "cn_"}) {
        AxInterNational* text = AxInterNational::instance();
        text->setFileHead(head);
        fuzz::writeInput(text->stringsFilePath(), data, size);
        for (const char* key : kKeys) text->getString(key);
        AxInterNational::releaseInstance();
    }
    return 0;
}
