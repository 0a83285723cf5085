/*
 * Passes show and hide on to the platform behind one shared width test, so a frame of 320 or
 * narrower, or no GL view, turns both into no-ops.
 */
#include "Match/AxMatchBanner.h"

#include "SDK/Cores/AxGameCenter.h"
#include "engine/core/director.h"
#include "engine/core/gl_view.h"

namespace {
bool frameHasRoom() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width > 320.f;
}
}  // namespace

namespace match_banner {

void show() {
    if (frameHasRoom()) AxGameCenter::getInstance()->showBanner(2, 0);
}

void hide() {
    if (frameHasRoom()) AxGameCenter::getInstance()->hideBanner();
}

}  // namespace match_banner
