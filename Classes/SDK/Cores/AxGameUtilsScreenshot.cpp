/*
 * Draws the running scene once more into an off-screen texture of the window's size and saves that
 * as a numbered PNG.
 */
#include <cstdio>

#include "SDK/Cores/AxGameUtils.h"
#include "engine/core/director.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/scene.h"

int AxGameUtils::sm_nScreenshotCount = 0;

void AxGameUtils::ScreenSnapshot() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    char name[32];
    // The number is used up here, even if no texture can be made below. Two digits are a minimum:
    // 7 gives "screenshot07.png", 100 gives "screenshot100.png".
    std::snprintf(name, sizeof name, "screenshot%02d.png", sm_nScreenshotCount++);
    const engine::Size win = director->getWinSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) return;
    // Opaque black fills whatever the scene leaves unpainted.
    target->beginWithClear(0.f, 0.f, 0.f, 1.f);
    target->visitNode(scene);
    target->end();
    // Logs by itself when the backend cannot read pixels back (headless).
    target->saveToFile(name);
}
