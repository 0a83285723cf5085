// A bitmap font file through the font reader and a label drawing text with it (line breaks, a width,
// characters the font may lack, bytes that are not UTF-8).
#include "engine/image/png_file.h"
#include "engine/nodes/label_bmfont.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"
#include "fuzz/fuzz_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    const std::vector<uint8_t> pixels(32 * 32 * 4, 0xff);
    engine::writePngFile(fuzz::assetFolder() + "font.png", pixels.data(), 32, 32);
    fuzz::writeInput("font.fnt", data, size);

    engine::Node* holder = engine::Node::create();
    if (engine::LabelBMFont* label = engine::LabelBMFont::create("0123 ABC\nxyz", "font.fnt", 40.f)) {
        label->setString("A\xff\xfe\xe4\xb8 12:34\n\n  9");
        label->setAlignment(engine::TextHAlignment::Right);
        label->setWidth(0.f);
        holder->addChild(label);
    }
    fuzz::runOnStage(holder, 2);
    return 0;
}
