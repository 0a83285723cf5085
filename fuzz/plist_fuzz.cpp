// The property-list reader: any bytes parse or fail cleanly; a document it read is written back as
// one it reads again to the same value (the settings and every frame list go through this pair).
#include <string_view>

#include "engine/platform/property_list.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Value value;
    std::string error;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    if (!engine::plist::parse(xml, value, &error)) {
        fuzz::checkThat(value.isNull(), "a failed parse leaves a Null value");
        fuzz::checkThat(!error.empty(), "a failed parse says why");
        return 0;
    }
    engine::Value again;
    fuzz::checkThat(engine::plist::parse(engine::plist::write(value), again),
                    "a written document reads back");
    fuzz::checkThat(engine::plist::write(again) == engine::plist::write(value),
                    "a written document reads back to the same document");
    return 0;
}
