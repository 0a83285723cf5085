/*
 * Shakes the net by counting down: playNetAction() sets the count and starts a timer, and tick()
 * shows the picture of that number and lowers it. The count is also the busy flag that turns
 * further touches away.
 */
#include "Objects/AxGameNet.h"

#include <cstdio>

#include "Objects/AxObjectSprites.h"
#include "SDK/Cores/AxAudioManager.h"
#include "engine/nodes/sprite.h"

namespace {
// Must stay below 10, since the picture name has room for one digit after "000".
constexpr int kShakeFrames = 6;
constexpr float kShakeInterval = 0.05f;
const char* const kShakeKey = "AxGameNet::tick";
}  // namespace

AxGameNet* AxGameNet::create(const char* shapeName, const char* spriteName) {
    return engine::createAutoreleased<AxGameNet>(shapeName, spriteName);
}

bool AxGameNet::initNet(const char* shapeName, const char* spriteName) {
    if (!initWithShapeNameAndSprite(shapeName, b2_staticBody, axObjectSprite(spriteName ? spriteName : "")))
        return false;
    setFixedRotation(true);
    return true;
}

void AxGameNet::playNetAction() {
    if (m_nFrameCountdown > 0) return;
    m_nFrameCountdown = kShakeFrames;
    schedule([this](float dt) { tick(dt); }, kShakeInterval, kShakeKey);
    AxAudioManager::instance()->playGameEffect("sound/HitNet.ogg");
}

void AxGameNet::tick(float /*dt*/) {
    // Six ticks show pictures 6 to 1; the seventh finds zero and stops the timer.
    if (m_nFrameCountdown <= 0) {
        unschedule(kShakeKey);
        return;
    }
    char frame[32];
    std::snprintf(frame, sizeof frame, "BallNet000%d.png", m_nFrameCountdown);
    setDisplayFrameNamed(frame);
    --m_nFrameCountdown;
}
