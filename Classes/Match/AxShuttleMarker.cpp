/*
 * Draws an arrow at the top edge while the shuttle is above the screen. Each visit() reads the
 * shuttle's position and velocity from the parent match, markerX() works out where it comes down,
 * and place() redraws the arrow only if that spot has moved.
 */
#include "Match/AxShuttleMarker.h"

#include <algorithm>
#include <cmath>

#include "Match/AxGameScene.h"
#include "Objects/AxGameBall.h"
#include "SDK/Tools/TxBox2d/GB2Units.h"
#include "engine/core/director.h"

namespace {
constexpr float kMargin = 24.f;
constexpr float kArrowHeight = 34.f, kArrowHalfWidth = 21.f, kEdgeGap = 4.f;
const engine::Color4F kFill{1.f, 0.95f, 0.6f, 0.95f};
const engine::Color4F kBorder{0.29f, 0.08f, 0.16f, 1.f};
}  // namespace

AxShuttleMarker* AxShuttleMarker::create() {
    return engine::createAutoreleased<AxShuttleMarker>();
}

bool AxShuttleMarker::markerX(float x, float y, float vx, float vy, float g, float top, float width,
                              float& out) {
    if (y <= top) return false;
    // y(t) = y + vy t - g t²/2 comes back to `top` at the larger root.
    float t = 0.f;
    // Taking `top` as height 0, a shuttle 80 above it rising at 30 under g = 10 gives (30 +
    // sqrt(900 + 1600)) / 10 = 8 s. Without downward gravity t stays 0 and the arrow stands over
    // the shuttle.
    if (g > 0.f) t = (vy + std::sqrt(std::max(0.f, vy * vy + 2.f * g * (y - top)))) / g;
    out = std::clamp(x + vx * t, kMargin, width - kMargin);
    return true;
}

void AxShuttleMarker::place(float x, float top) {
    if (m_bShowing && x == m_fShownX) return;
    clear();
    const float tip = top - kEdgeGap, base = tip - kArrowHeight;
    const engine::Vec2 arrow[] = {{x, tip}, {x + kArrowHalfWidth, base}, {x - kArrowHalfWidth, base}};
    drawPolygon(arrow, 3, kFill, 3.f, kBorder);
    m_bShowing = true;
    m_fShownX = x;
}

void AxShuttleMarker::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                            bool parentDirty) {
    const auto* match = dynamic_cast<const AxGameScene*>(getParent());
    const AxGameBall* ball = match ? match->getGameBall() : nullptr;
    const b2Body* body = ball ? ball->getBody() : nullptr;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float x = 0.f;
    if (!body ||
        !markerX(ball->getLocationX(), ball->getLocationY(), body->GetLinearVelocity().x * gbox2d::PTM_RATIO,
                 body->GetLinearVelocity().y * gbox2d::PTM_RATIO,
                 -body->GetWorld()->GetGravity().y * gbox2d::PTM_RATIO, win.height, win.width, x)) {
        // The old arrow stays in the node but is not drawn, as the base visit is skipped; clearing
        // the flag makes the next place() draw afresh.
        m_bShowing = false;
        return;
    }
    place(x, win.height);
    engine::DrawNode::visit(renderer, parentTransform, parentDirty);
}
