#include "Match/AxShuttleFlight.h"

#include <algorithm>
#include <cmath>

#include "Match/AxMatchAir.h"
#include "Objects/AxGameBall.h"
#include "SDK/Tools/TxBox2d/GB2Units.h"
#include "engine/core/director.h"

namespace {

using gbox2d::PTM_RATIO;

// The air the match builds around the shuttle and the shuttle's own make-up (the feathers' outline
// and both bodies' densities): the feathers have 1.15 m^2 in the air; the whole shuttle weighs
// 0.844 kg.
const b2BuoyancyControllerDef kAir = matchAir();
const float kAirTop = kAir.offset / kAir.normal.y * PTM_RATIO;  // points: the air's surface
constexpr float kFeatherArea = 1.15f;
constexpr float kMass = 0.844f;
constexpr float kFeatherLength = 49.f;  // points: the depth over which the feathers leave the air
// The side walls' inner faces stand 455 points either side of the net; the head (radius 10) turns
// there and keeps half its speed.
constexpr float kWallReach = 445.f;
constexpr float kWallBounce = 0.5f;

float courtMiddle() {
    return engine::Director::getInstance()->getVisibleSize().width / 2.f;
}

}  // namespace

AxShuttleFlight::AxShuttleFlight(const AxGameBall& ball)
    : m_p(0.f, 0.f), m_v(0.f, 0.f), m_gravity(-50.f), m_middle(courtMiddle()) {
    const b2Body* head = ball.getHeadBody();
    const b2Body* feathers = ball.getBody();
    if (!head || !feathers) return;
    m_p.Set(ball.getLocationX(), ball.getLocationY());
    const float mh = head->GetMass(), mf = feathers->GetMass();
    if (mh + mf > 0.f)
        m_v = (1.f / (mh + mf)) * (mh * head->GetLinearVelocity() + mf * feathers->GetLinearVelocity());
    if (const b2World* world = head->GetWorld()) m_gravity = world->GetGravity().y;
}

AxShuttleFlight::AxShuttleFlight(float x, float y, const b2Vec2& velocity, float gravity)
    : m_p(x, y), m_v(velocity), m_gravity(gravity), m_middle(courtMiddle()) {}

void AxShuttleFlight::step(float dt) {
    const float inAir = std::clamp((kAirTop - m_p.y) / kFeatherLength + 0.5f, 0.f, 1.f);
    const float area = kFeatherArea * inAir;
    // Box2D's order: forces change the velocity, the new velocity moves the body.
    const b2Vec2 force(-kAir.linearDrag * area * m_v.x,
                       -kAir.density * area * m_gravity - kAir.linearDrag * area * m_v.y);
    m_v += dt * b2Vec2(force.x / kMass, m_gravity + force.y / kMass);
    m_p += (dt * PTM_RATIO) * m_v;
    const float offside = m_p.x - m_middle;
    if (std::fabs(offside) > kWallReach && offside * m_v.x > 0.f) {
        m_p.x = m_middle + std::copysign(2.f * kWallReach, offside) - offside;
        m_v.x = -kWallBounce * m_v.x;
    }
}
