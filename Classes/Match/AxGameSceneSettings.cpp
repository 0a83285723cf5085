/*
 * Reads the saved tutorial flag with a default taken from the device frame. Without a GL view the
 * frame counts as not small, so the default is on.
 */
#include "Match/AxGameSceneSettings.h"

#include "Data/AxSettingsKeys.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"

namespace match_settings {

bool isSmallFrame() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    const engine::Size frame = view->getFrameSize();
    return frame.width == 320.f && frame.height == 240.f;
}

bool tutorial() {
    return settings::get(settings::kTutorial, !isSmallFrame());
}

}  // namespace match_settings
