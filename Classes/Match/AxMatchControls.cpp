#include "Match/AxMatchControls.h"

#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "engine/ui/menu_item.h"

namespace {

// A menu item a finger could press now: enabled, and shown with everything it sits in.
bool pressable(engine::MenuItem* item) {
    return item && item->isEnabled() && item->isVisibleInTree();
}

bool tap(engine::MenuItem* item) {
    if (!pressable(item)) return false;
    item->activate();
    return true;
}

}  // namespace

bool giveMatchInput(AxGameScene& scene, const AxMatchInput& input) {
    AxGameButtonPad* pad = scene.getGameButtonPad();
    const ButtonType button = static_cast<ButtonType>(input.button);
    switch (input.kind) {
        case AxMatchInput::PressLR:
        case AxMatchInput::PressAB:
            return pad && pad->pressButton(button);
        case AxMatchInput::ReleaseLR:
        case AxMatchInput::ReleaseAB:
            return pad && pad->releaseButton(button);
        case AxMatchInput::Skill:
            return tap(scene.getSkillButton());
        case AxMatchInput::AutoToggle:
            return tap(scene.getAutoToggle());
    }
    return false;
}
