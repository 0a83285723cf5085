// An armature export file through the armature player: every armature it holds is built, each of
// its movements played for a while, with the gift box's sheet in the frame cache.
#include "engine/platform/armature.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"
#include "fuzz/fuzz_stage.h"

namespace {
const char* const kNames[] = {"giftboxAnim", "a", ""};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    fuzz::writeInput("anim.ExportJson", data, size);
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("giftbox/giftboxAnim0.png", "giftbox/giftboxAnim0.plist",
                                   "anim.ExportJson");

    engine::Node* holder = engine::Node::create();
    for (const char* name : kNames) {
        engine::Armature* armature = engine::Armature::create(name);
        if (!armature) continue;
        holder->addChild(armature);
        const std::vector<std::string> movements = armature->getAnimation()->getMovementNames();
        for (size_t i = 0; i < movements.size() && i < 4; ++i) {
            armature->getAnimation()->play(movements[i]);
            armature->getAnimation()->update(0.25f);
            armature->getAnimation()->update(30.f);
        }
        armature->getAnimation()->playByIndex(-1);
        armature->getAnimation()->playByIndex(int(movements.size()));
    }
    fuzz::runOnStage(holder, 3);
    armatures->removeArmatureFileInfo("anim.ExportJson");
    return 0;
}
