/*
 * Builds a badminton court as a Box2D world and plays scripted rallies on it, one fixed tick at a
 * time. Each tick reads the shuttle's position once, lets the lying, held and flight counters
 * decide whether the shuttle is held, served or left in play, then moves both players and rackets,
 * applies the air's forces and steps the world. Hits don't come from racket contact: a serve or a
 * return writes the head's velocity directly. The last hitter and the shot count, set by both,
 * decide who may hit next.
 */
#include "bench/independent_court.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

namespace {

// Court measures are written in points and divided by this on their way into Box2D, so the 1136 by
// 640 court is 35.5 by 20 m. Speeds and forces are in metres already.
constexpr float kPointsPerMetre = 32.f;
constexpr float kWidth = 1136.f, kHeight = 640.f, kHalf = kWidth / 2.f;  // points
constexpr float kTick = 1.f / 60.f;
constexpr float kPi = 3.14159265f;

b2Vec2 metres(float x, float y) {
    return {x / kPointsPerMetre, y / kPointsPerMetre};
}
b2Vec2 points(b2Vec2 m) {
    return {m.x * kPointsPerMetre, m.y * kPointsPerMetre};
}

struct Outline {
    std::vector<b2Vec2> corners;  // points, counter-clockwise
};

// The outlines of the court's shaped bodies, in points about each body's origin.
const Outline kNet{{{-4, -21}, {4, -21}, {4, 80}, {2, 84}, {-2, 84}, {-4, 80}}};
const Outline kPlayer{{{-10, 4}, {10, 4}, {16, 14}, {16, 90}, {10, 104}, {-10, 104}, {-16, 90}, {-16, 14}}};
const Outline kRacketHead{{{-6, 36}, {6, 36}, {13, 44}, {15, 58}, {13, 72}, {6, 80}, {-6, 80}, {-13, 72}}};
// The racket's head has ten corners in all, more than the eight a Box2D polygon takes by default,
// so this second convex piece closes the left side that kRacketHead cuts off.
const Outline kRacketRim{{{-13, 72}, {-15, 58}, {-13, 44}, {-6, 36}}};
const Outline kFeathers{{{-5, -9}, {5, -9}, {9, 2}, {18, 40}, {-18, 40}, {-9, 2}}};

// Two fixtures with the same negative group never collide; otherwise each one's mask must contain
// the other's category. The feathers' mask 45 is 32 + 8 + 4 + 1, so they meet the net (32), the
// rackets (8) and the boxes, which keep Box2D's default category 1.
struct Material {
    float density, friction, restitution;
    uint16 category, mask;
    int16 group;
};

// The outline must be convex and have no more than b2_maxPolygonVertices corners, the size of the
// array below.
void addPolygon(b2Body* body, const Outline& outline, const Material& m) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (const b2Vec2& p : outline.corners) v[n++] = metres(p.x, p.y);
    b2PolygonShape shape;
    shape.Set(v, n);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = m.density;
    def.friction = m.friction;
    def.restitution = m.restitution;
    def.filter.categoryBits = m.category;
    def.filter.maskBits = m.mask;
    def.filter.groupIndex = m.group;
    body->CreateFixture(&def);
}

b2Body* addBody(b2World& world, b2BodyType type, b2Vec2 at) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    return world.CreateBody(&def);
}

void addBox(b2Body* body, float halfWidth, float halfHeight, float restitution, int16 group) {
    b2PolygonShape box;
    box.SetAsBox(halfWidth / kPointsPerMetre, halfHeight / kPointsPerMetre);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0.2f;
    def.restitution = restitution;
    def.filter.groupIndex = group;
    body->CreateFixture(&def);
}

// The air: below the surface n·p = offset (metres; n is not of unit length), the feathers meet a lift
// against gravity and a drag on their motion, in proportion to the area below the surface.
const b2Vec2 kAirNormal{0.f, 0.2f};
// With the normal (0, 0.2) the surface lies at y = 4.375 / 0.2 = 21.875 m, which is 700 points, 60
// above the top of the 640-point court.
constexpr float kAirOffset = 4.375f;
constexpr float kAirDensity = 0.3f;
constexpr float kLinearDrag = 2.f;
constexpr float kAngularDrag = 6.f;

// The part of a convex polygon below the surface: its area and centroid (world metres).
float areaBelowSurface(const b2PolygonShape& shape, const b2Transform& xf, b2Vec2& centroid) {
    b2Vec2 clipped[2 * b2_maxPolygonVertices];
    int n = 0;
    const int count = shape.m_count;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 a = b2Mul(xf, shape.m_vertices[i]);
        const b2Vec2 b = b2Mul(xf, shape.m_vertices[(i + 1) % count]);
        const float da = b2Dot(kAirNormal, a) - kAirOffset, db = b2Dot(kAirNormal, b) - kAirOffset;
        if (da <= 0.f) clipped[n++] = a;
        // The edge crosses the surface, so da and db differ and the division is defined. With da =
        // -1 and db = 3 the fraction is 0.25, a quarter of the way from a to b; the normal's
        // length cancels out.
        if ((da <= 0.f) != (db <= 0.f)) clipped[n++] = a + (da / (da - db)) * (b - a);
    }
    if (n < 3) return 0.f;
    float area = 0.f;
    b2Vec2 c(0.f, 0.f);
    for (int i = 0; i < n; ++i) {
        // A fan of triangles around the first corner: each has the signed area cross and its
        // centroid at (p + q) / 3 from that corner. Counter-clockwise corners keep the areas
        // positive.
        const b2Vec2 p = clipped[i] - clipped[0], q = clipped[(i + 1) % n] - clipped[0];
        const float cross = b2Cross(p, q) * 0.5f;
        area += cross;
        c += (cross / 3.f) * (p + q);
    }
    // The centroid is left unwritten when 0 is returned, so callers must set it beforehand.
    if (area <= b2_epsilon) return 0.f;
    centroid = clipped[0] + (1.f / area) * c;
    return area;
}

// The hands: shots cycle through these speeds (m/s), the horizontal part towards the other half.
const b2Vec2 kShots[] = {{26.f, 30.f}, {32.f, 36.f}, {38.f, 24.f}, {44.f, 40.f}, {30.f, 44.f}};
constexpr int kShotCount = sizeof kShots / sizeof kShots[0];
constexpr float kWalkPerTick = 8.f;  // points
constexpr float kJumpSpeed = 20.f;   // m/s
constexpr float kReachX = 110.f, kReachY = 260.f;
constexpr int kSwingTicks = 17;
constexpr int kLyingTicks = 60;  // on the floor after a point
constexpr int kHeldTicks = 60;  // then in the server's hand, the rest of the match's two seconds
// The serve is shot one and m_shotInRally counts the returns. After the seventh return 7 + 1
// reaches 8, so neither side goes for the eighth shot.
constexpr int kShotsARally = 8;  // every eighth shot is not returned: the rally ends
constexpr float kRestAngle = 10.f, kSwingStart = 260.f;  // degrees, mirrored for the right side

}  // namespace

IndependentCourt::IndependentCourt() : m_world(std::make_unique<b2World>(b2Vec2(0.f, -50.f))) {
    b2World& w = *m_world;
    // The floor, then the side walls and the ceiling (bananas' group -2 would pass the walls).
    addBox(addBody(w, b2_staticBody, metres(100.f, 135.f)), kWidth, 40.f, 0.f, 0);
    addBox(addBody(w, b2_staticBody, metres(kHalf - 485.f, 0.f)), 30.f, 2 * kHeight, 0.5f, -2);
    addBox(addBody(w, b2_staticBody, metres(kHalf + 485.f, 0.f)), 30.f, 2 * kHeight, 0.5f, -2);
    addBox(addBody(w, b2_staticBody, metres(kHalf, 2 * kHeight)), kHalf, 30.f, 0.f, 0);
    b2Body* net = addBody(w, b2_staticBody, metres(kHalf, 196.f));
    // Mask 65527 is all bits but 8, the rackets' category, so rackets pass through the net.
    addPolygon(net, kNet, {0.f, 0.6f, 0.1f, 32, 65527, 0});
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? kHalf - 300.f : kHalf + 300.f;
        m_players[side] = addBody(w, b2_dynamicBody, metres(x, 350.f));
        addPolygon(m_players[side], kPlayer, {1.f, 1.f, 0.f, 16, 37, -1});
        m_players[side]->SetFixedRotation(true);
        m_rackets[side] = addBody(w, b2_dynamicBody, metres(x, 390.f));
        addPolygon(m_rackets[side], kRacketHead, {5.f, 0.2f, 0.6f, 8, 2, 0});
        addPolygon(m_rackets[side], kRacketRim, {5.f, 0.2f, 0.6f, 8, 2, 0});
    }
    // Feathers and head start at the same point, which becomes the pin's anchor. The first tick
    // moves both to the server's hand before the world is stepped.
    m_feathers = addBody(w, b2_dynamicBody, b2Vec2(0.f, 0.f));
    addPolygon(m_feathers, kFeathers, {0.2f, 0.4f, 0.15f, 2, 45, -1});
    m_head = addBody(w, b2_dynamicBody, b2Vec2(0.f, 0.f));
    b2CircleShape head;
    head.m_radius = 10.f / kPointsPerMetre;
    b2FixtureDef def;
    def.shape = &head;
    def.density = 2.f;
    def.friction = 0.f;
    def.filter.groupIndex = -1;
    m_head->CreateFixture(&def);
    b2RevoluteJointDef pin;
    pin.Initialize(m_feathers, m_head, m_head->GetWorldCenter());
    w.CreateJoint(&pin);
    for (int side = 0; side < 2; ++side) m_swingAngle[side] = side == 0 ? -kRestAngle : kRestAngle;
}

IndependentCourt::~IndependentCourt() = default;

void IndependentCourt::tick() {
    const b2Vec2 shuttle = points(m_head->GetPosition());
    // Lying still: on the floor, or on the net or a racket it fell on.
    m_lyingTicks = m_head->GetLinearVelocity().LengthSquared() < 1.f ? m_lyingTicks + 1 : 0;
    // Counts since the last serve or return; past 900 ticks, 15 s, the rally is given up even if
    // the shuttle never lies still.
    ++m_flightTicks;
    // After a point the match waits two seconds, the shuttle back in the server's hand, then serves.
    if (m_heldTicks > 0) {
        // The server's side is the parity of m_serves, which serve() raises last, so holding and
        // serving agree on the side and the next serve goes to the other.
        hold(m_serves % 2);
        if (--m_heldTicks == 0) serve(m_serves % 2);
    } else if (m_tick == 0 || m_lyingTicks > kLyingTicks || m_flightTicks > 900) {
        m_heldTicks = kHeldTicks;
        hold(m_serves % 2);
    }
    // The racket is placed after its player has walked, so it doesn't trail by a step. The air
    // comes before Step because the forces it adds are integrated there.
    for (int side = 0; side < 2; ++side) {
        walkAndJump(side, shuttle);
        swingIfInReach(side, shuttle);
        placeRacket(side);
    }
    blowAir();
    m_world->Step(kTick, 8, 3);
    ++m_tick;
}

void IndependentCourt::hold(int side) {
    const b2Vec2 p = points(m_players[side]->GetPosition());
    const b2Vec2 at = side == 0 ? metres(p.x + 60.f, p.y + 150.f) : metres(p.x - 60.f, p.y + 150.f);
    // Both bodies get the same position and angle, or the pin would pull them together at the next
    // step. Zeroing the speeds keeps gravity from building up while the shuttle is held.
    for (b2Body* b : {m_feathers, m_head}) {
        b->SetTransform(at, 0.f);
        b->SetLinearVelocity(b2Vec2(0.f, 0.f));
        b->SetAngularVelocity(0.f);
    }
    m_lyingTicks = 0;
}

void IndependentCourt::serve(int side) {
    hold(side);
    const b2Vec2 shot = kShots[m_serves % kShotCount];
    // Just the head gets the speed; the pin drags the feathers after it.
    m_head->SetLinearVelocity(b2Vec2(side == 0 ? shot.x : -shot.x, shot.y));
    m_lastHitter = side;
    m_lyingTicks = 0;
    m_flightTicks = 0;
    m_shotInRally = 0;
    ++m_serves;
}

void IndependentCourt::walkAndJump(int side, b2Vec2 shuttle) {
    b2Body* player = m_players[side];
    const b2Vec2 p = points(player->GetPosition());
    // The shot that ends the rally is let go: the player stays home and it lands on the floor.
    const bool mine = (side == 0 ? shuttle.x < kHalf : shuttle.x > kHalf) && m_shotInRally + 1 < kShotsARally;
    const float target = mine ? shuttle.x - 50.f : (side == 0 ? kHalf - 300.f : kHalf + 300.f);
    const float step = std::clamp(target - p.x, -kWalkPerTick, kWalkPerTick);
    const float lo = side == 0 ? kHalf - 420.f : kHalf + 100.f, hi = side == 0 ? kHalf - 100.f : kHalf + 420.f;
    // A step that would leave the player's range is dropped whole, not shortened. SetTransform
    // keeps the velocity, so a jump goes on while the player walks.
    if (std::fabs(step) > 0.5f && p.x + step >= lo && p.x + step <= hi)
        player->SetTransform(metres(p.x + step, p.y), 0.f);
    // The floor's top is at 135 + 40 = 175 points and the player's outline begins 4 above its
    // origin, so a standing player's origin is near 171.
    const bool grounded = p.y < 175.f && std::fabs(player->GetLinearVelocity().y) < 0.01f;
    // A jump at 20 m/s under gravity 50 rises about 400 / 100 = 4 m, or 128 points, which lifts
    // the 260-point reach to about 388, close to the upper limit here.
    if (mine && grounded && std::fabs(shuttle.x - p.x - 50.f) < kReachX && shuttle.y > p.y + 250.f &&
        shuttle.y < p.y + 400.f)
        player->SetLinearVelocity(b2Vec2(0.f, kJumpSpeed));
}

void IndependentCourt::swingIfInReach(int side, b2Vec2 shuttle) {
    // A side can't hit twice running, nor start a swing before its last one has ended.
    if (m_lastHitter == side || m_swingTicks[side] > 0 || m_shotInRally + 1 >= kShotsARally) return;
    const b2Vec2 p = points(m_players[side]->GetPosition());
    if (std::fabs(shuttle.x - p.x - 50.f) > kReachX || shuttle.y < p.y || shuttle.y > p.y + kReachY) return;
    m_swingTicks[side] = kSwingTicks;
    m_swingAngle[side] = side == 0 ? -kSwingStart : kSwingStart;
    const b2Vec2 shot = kShots[(m_returns + 2) % kShotCount];
    m_feathers->SetLinearVelocity(b2Vec2(0.f, 0.f));
    m_head->SetLinearVelocity(b2Vec2(side == 0 ? shot.x : -shot.x, shot.y));
    m_lastHitter = side;
    m_flightTicks = 0;
    ++m_shotInRally;
    ++m_returns;
}

void IndependentCourt::placeRacket(int side) {
    const float rest = side == 0 ? -kRestAngle : kRestAngle;
    if (m_swingTicks[side] > 0) {
        --m_swingTicks[side];
        // Divides what is left of the angle by the ticks left, giving equal steps: on the left
        // from -260 to -10 in 17 ticks, about 14.7 degrees each. The last divides by 1 and lands
        // on the rest angle.
        m_swingAngle[side] += (rest - m_swingAngle[side]) / float(m_swingTicks[side] + 1);
    }
    const b2Vec2 p = points(m_players[side]->GetPosition());
    m_rackets[side]->SetTransform(metres(p.x, p.y + 40.f), m_swingAngle[side] * kPi / 180.f);
    // The racket is a dynamic body, so without this the speed gravity gives it would grow from
    // step to step although its position is reset.
    m_rackets[side]->SetLinearVelocity(b2Vec2(0.f, 0.f));
    m_rackets[side]->SetAngularVelocity(0.f);
}

void IndependentCourt::blowAir() {
    b2Body* body = m_feathers;
    // The forces below wake the body, so without this return the feathers could never stay asleep.
    if (!body->IsAwake()) return;
    float area = 0.f;
    b2Vec2 centroid(0.f, 0.f);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2Vec2 c(0.f, 0.f);
        // The cast holds because the feathers' body carries polygons alone; the circle belongs to
        // the head.
        const float a = areaBelowSurface(*static_cast<b2PolygonShape*>(f->GetShape()), body->GetTransform(), c);
        area += a;
        centroid += a * c;
    }
    if (area < b2_epsilon) return;
    centroid *= 1.f / area;
    const b2Vec2 gravity = m_world->GetGravity();
    // Fully below the surface, the lift is 0.3 / 0.2 = 1.5 times the feathers' own weight, as
    // their density is 0.2. The heavier head still brings the shuttle down.
    body->ApplyForce(-kAirDensity * area * gravity, centroid, true);
    // The velocity is taken at the centroid, so spin adds to it, and the drag applied there can
    // also turn the feathers.
    body->ApplyForce(-kLinearDrag * area * body->GetLinearVelocityFromWorldPoint(centroid), centroid, true);
    body->ApplyTorque(-kAngularDrag * area * body->GetAngularVelocity() * body->GetInertia() / body->GetMass(),
                      true);
}

}  // namespace bench
