/*
 * Plays an endless scripted rally on Box2D bodies. CourtRally::tick serves when one is due, then
 * walks, swings and places the racket for each side, setting positions and speeds itself; it does
 * not step the world. BareCourt builds a world with floor, walls, net, players and shuttle, and
 * its tick runs the rally, the air and then the world. The shuttle is two bodies, feathers and
 * head, pinned together, and shots are given to the head.
 */
#include "bench/court_rally.h"

#include <cmath>

#include "Match/AxMatchAir.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"

namespace bench {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalf = kWidth / 2.f;
constexpr float kFloorTop = 175.f;  // points: a player standing on the floor is below this
constexpr float kWalkPerTick = 8.f;
constexpr float kJumpSpeed = 20.f;
constexpr float kReachX = 110.f;
constexpr float kReachY = 260.f;
constexpr int kLyingTicks = 30;   // the shuttle lies low this long before the next serve
constexpr int kStuckTicks = 900;  // or has flown this long without a shot

// The match's normal swings, player 1 then player 2: start, step per tick, end.
struct Swing {
    float start, step, end;
};
constexpr Swing kSwings[2] = {{-260.f, 15.f, -10.f}, {260.f, -10.f, 10.f}};

// Shots cycle through these (m/s); the horizontal part points at the other half.
struct Shot {
    float x, y;
};
constexpr Shot kShots[] = {{26.f, 30.f}, {32.f, 36.f}, {38.f, 24.f}, {44.f, 40.f}, {30.f, 44.f}};
constexpr int kShotCount = sizeof kShots / sizeof kShots[0];

// Box2D works in metres; 32 points make one metre here.
float pointsX(const b2Body* b) {
    return b->GetPosition().x * 32.f;
}
float pointsY(const b2Body* b) {
    return b->GetPosition().y * 32.f;
}

b2Body* staticBox(b2World* world, b2Vec2 centre, float halfWidth, float halfHeight, float restitution,
                  int16 group) {
    b2BodyDef def;
    def.position = centre;
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth / 32.f, halfHeight / 32.f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.2f;
    fixture.restitution = restitution;
    fixture.filter.groupIndex = group;
    body->CreateFixture(&fixture);
    return body;
}

b2Body* shapedBody(b2World* world, const char* shape, b2BodyType type, b2Vec2 p) {
    b2BodyDef def;
    def.type = type;
    def.position = p;
    b2Body* body = world->CreateBody(&def);
    gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addFixturesToBody(body, shape);
    return body;
}

// Box2D never lets two fixtures with the same negative group collide. Players, feathers and head
// share -1 in BareCourt, so the shuttle passes through the players and its two parts do not push
// each other apart.
void setGroup(b2Body* body, int16 group) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.groupIndex = group;
        f->SetFilterData(filter);
    }
}

}  // namespace

b2Body* addShuttleHead(b2World* world, b2Body* feathers) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = feathers->GetPosition();
    b2Body* head = world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.3125f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 2.f;
    fixture.friction = 0.f;
    fixture.filter.groupIndex = -1;
    head->CreateFixture(&fixture);
    b2RevoluteJointDef pin;
    // The pin takes a world point, so the head must already lie at the feathers' position.
    pin.Initialize(feathers, head, head->GetWorldCenter());
    world->CreateJoint(&pin);
    return head;
}

void CourtRally::tick() {
    const float ballX = pointsX(m_bodies.head), ballY = pointsY(m_bodies.head);
    // Counts low ticks in a row; one tick at 200 points or higher starts again from 0. The 31st
    // low tick brings the next serve.
    m_groundedTicks = ballY < 200.f ? m_groundedTicks + 1 : 0;
    // A tick number that is a multiple of 900 also serves, whatever the shuttle is doing.
    if (m_tick == 0 || m_groundedTicks > kLyingTicks || m_tick % kStuckTicks == 0) serve(m_serves % 2);
    for (int side = 0; side < 2; ++side) {
        walkAndJump(side, ballX, ballY);
        swingIfInReach(side, ballX, ballY);
        placeRacket(side);
    }
    ++m_tick;
}

void CourtRally::serve(int side) {
    b2Body* player = m_bodies.players[side];
    const b2Vec2 at = side == 0 ? points(pointsX(player) + 60.f, pointsY(player) + 60.f)
                                : points(pointsX(player) - 60.f, pointsY(player) + 80.f);
    // Both bodies move to one point, or the joint would jerk them together on the next step. Only
    // the head is given speed, and it pulls the feathers along.
    m_bodies.feathers->SetTransform(at, 0.f);
    m_bodies.head->SetTransform(at, 0.f);
    m_bodies.feathers->SetLinearVelocity(b2Vec2(0.f, 0.f));
    m_bodies.feathers->SetAngularVelocity(0.f);
    const Shot shot = kShots[m_serves % kShotCount];
    m_bodies.head->SetLinearVelocity(b2Vec2(side == 0 ? shot.x : -shot.x, shot.y));
    m_lastHitter = side;
    m_groundedTicks = 0;
    ++m_serves;
}

void CourtRally::walkAndJump(int side, float ballX, float ballY) {
    b2Body* player = m_bodies.players[side];
    const bool ballHere = side == 0 ? ballX < kHalf : ballX > kHalf;
    const float home = side == 0 ? kHalf - 300.f : kHalf + 300.f;
    const float x = pointsX(player), y = pointsY(player);
    const float target = ballHere ? ballX - 50.f : home;
    // At most 8 points a tick: a gap of 50 gives 8, a gap of 3 gives 3. Steps of 0.5 or less are
    // dropped, and a step that would leave the player's own band is skipped, not shortened.
    const float step = std::fmax(-kWalkPerTick, std::fmin(kWalkPerTick, target - x));
    const float lo = side == 0 ? kHalf - 420.f : kHalf + 40.f;
    const float hi = side == 0 ? kHalf - 40.f : kHalf + 420.f;
    if (std::fabs(step) > 0.5f && x + step >= lo && x + step <= hi)
        player->SetTransform(points(x + step, y), 0.f);
    // Height is checked as well as speed, since the speed is also near 0 at the top of a jump.
    const bool grounded = y < kFloorTop && std::fabs(player->GetLinearVelocity().y) < 0.01f;
    // Jumps only for a shuttle above the 260-point standing reach. At 20 m/s against BareCourt's
    // gravity of 50 the player rises about 4 m, or 128 points.
    if (ballHere && grounded && std::fabs(ballX - x - 50.f) < kReachX && ballY > y + 300.f &&
        ballY < y + 420.f)
        player->SetLinearVelocity(b2Vec2(0.f, kJumpSpeed));
}

// The last hitter, the server included, is refused, so one side cannot hit twice running. The
// shot's speed comes from kShots at once, without waiting for the racket to touch the shuttle.
void CourtRally::swingIfInReach(int side, float ballX, float ballY) {
    if (m_lastHitter == side || m_swinging[side]) return;
    const b2Body* player = m_bodies.players[side];
    const float x = pointsX(player) + 50.f, y = pointsY(player);
    if (std::fabs(ballX - x) > kReachX || ballY < y || ballY > y + kReachY) return;
    m_swinging[side] = true;
    m_racketAngle[side] = kSwings[side].start;
    const Shot shot = kShots[(m_returns + 2) % kShotCount];
    m_bodies.feathers->SetLinearVelocity(b2Vec2(0.f, 0.f));
    m_bodies.head->SetLinearVelocity(b2Vec2(side == 0 ? shot.x : -shot.x, shot.y));
    m_lastHitter = side;
    ++m_returns;
}

void CourtRally::placeRacket(int side) {
    const Swing& swing = kSwings[side];
    if (m_swinging[side]) {
        m_racketAngle[side] += swing.step;
        // The sign of step tells which way end is passed. Player 1 goes from -260 by 15 and stops
        // at -5 after 17 ticks; player 2 goes from 260 by -10 and stops at 10 after 25.
        if (swing.step > 0 ? m_racketAngle[side] >= swing.end : m_racketAngle[side] <= swing.end)
            m_swinging[side] = false;
    }
    b2Body* player = m_bodies.players[side];
    b2Body* racket = m_bodies.rackets[side];
    // Placed on every tick, swinging or not: the racket is a dynamic body, and gravity would pull
    // it away from the player.
    racket->SetTransform(points(pointsX(player), pointsY(player) + 40.f), m_racketAngle[side] * kPi / 180.f);
    racket->SetLinearVelocity(b2Vec2(0.f, 0.f));
    racket->SetAngularVelocity(0.f);
}

BareCourt::BareCourt() : world(std::make_unique<b2World>(b2Vec2(0.f, -50.f))) {
    b2World* w = world.get();
    // Created in the match's order, so both worlds list their bodies alike.
    staticBox(w, points(100.f, 135.f), kWidth, 40.f, 0.f, 0);
    staticBox(w, points(kHalf - 485.f, 0.f), 30.f, 2 * kHeight, 0.5f, -2);
    staticBox(w, points(kHalf + 485.f, 0.f), 30.f, 2 * kHeight, 0.5f, -2);
    staticBox(w, points(kHalf, 2 * kHeight), kHalf, 30.f, 0.f, 0);
    shapedBody(w, "BallNet", b2_staticBody, points(kHalf, 196.f))->SetFixedRotation(true);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? kHalf - 300.f : kHalf + 300.f;
        b2Body* player = shapedBody(w, "player1", b2_dynamicBody, points(x, 171.f));
        setGroup(player, -1);
        player->SetFixedRotation(true);
        bodies.players[side] = player;
        bodies.rackets[side] = shapedBody(w, "racket", b2_dynamicBody, points(x, 211.f));
    }
    bodies.feathers = shapedBody(w, "shuttlecock2", b2_dynamicBody, b2Vec2(0.f, 0.f));
    setGroup(bodies.feathers, -1);
    bodies.head = addShuttleHead(w, bodies.feathers);
    air = std::make_unique<b2ControllerWorld>(w);
    const b2BuoyancyControllerDef def = matchAir();
    // Only the feathers join the air controller, so the air does not act directly on the head.
    air->CreateController(&def)->AddBody(bodies.feathers);
    rally = std::make_unique<CourtRally>(bodies);
}

void BareCourt::tick() {
    rally->tick();
    // The air goes first because the world step is what turns the forces it adds into motion.
    air->Step(b2MakeTimeStep(kTickSeconds, kVelocityIterations, kPositionIterations));
    world->Step(kTickSeconds, kVelocityIterations, kPositionIterations);
}

}  // namespace bench
