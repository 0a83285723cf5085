/*
 * Sorts an input by its kind: the direction and action kinds share the pad's press and release,
 * the other two go to the scene. A missing pad or a kind outside the switch gives false.
 */
#include "Match/AxMatchControls.h"

#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"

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
            return scene.tapSkillButton();
        case AxMatchInput::AutoToggle:
            return scene.tapAutoToggle();
    }
    return false;
}
