// The controllers and the buoyancy controller: submerged areas, lift and drag, which bodies they
// push, and that a destroyed body leaves every controller whichever way it goes.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SDK/Tools/TxBox2d/ComputeSubmergedArea.h"
#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using gbox2d::GB2Engine;
using gbox2d::GB2Node;

b2ControllerWorld* controllers() {
    return GB2Engine::sharedInstance()->getControllers();
}

// The surface is the line where dot(normal, p) equals offset, and the fluid lies on the side the
// normal points away from. The lift uses the world's gravity, so a test sets that to suit. The
// result belongs to the controller world and goes through DestroyController, not delete.
b2BuoyancyController* makeAir(b2Vec2 normal, float offset, float density, float linearDrag,
                              float angularDrag = 0.f) {
    b2BuoyancyControllerDef def;
    def.normal = normal;
    def.offset = offset;
    def.density = density;
    def.linearDrag = linearDrag;
    def.angularDrag = angularDrag;
    def.useDensity = false;
    def.useWorldGravity = true;
    return static_cast<b2BuoyancyController*>(controllers()->CreateController(&def));
}

TEST(SubmergedArea, Polygons) {
    b2PolygonShape square;
    square.SetAsBox(1.f, 1.f);  // 2 m x 2 m
    struct Case {
        const char* what;
        b2Vec2 position;
        float angle;
        float area;
        b2Vec2 centroid;
    };
    const float kPi = b2_pi;
    // With its centre 0.5 m below, the square spans -1.5 to 0.5 in y: 2 * 1.5 = 3 is under water,
    // with its centroid at -0.75. Turned 45 degrees, the lower half is a triangle of base 2 *
    // sqrt(2) and height sqrt(2): area 2, centroid a third of the height below the surface.
    const Case cases[] = {
        {"centre 0.5 m below", {0.f, -0.5f}, 0.f, 3.f, {0.f, -0.75f}},
        {"moved sideways", {3.f, -0.5f}, 0.f, 3.f, {3.f, -0.75f}},
        {"turned a quarter, half in", {0.f, 0.f}, kPi / 2, 2.f, {0.f, -0.5f}},
        {"turned 45 degrees, centre on the surface", {0.f, 0.f}, kPi / 4, 2.f, {0.f, -std::sqrt(2.f) / 3.f}},
        {"deep under", {0.f, -5.f}, 0.3f, 4.f, {0.f, -5.f}},
        {"dry", {0.f, 1.5f}, 0.f, 0.f, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        b2Transform xf(c.position, b2Rot(c.angle));
        // A value no case expects, so that a write to the centroid of a dry shape would show.
        b2Vec2 centroid(99.f, 99.f);
        const float area = ComputeSubmergedArea(&square, b2Vec2(0.f, 1.f), 0.f, xf, &centroid);
        EXPECT_NEAR(area, c.area, 1e-4f) << c.what;
        if (c.area > 0.f) {
            EXPECT_NEAR(centroid.x, c.centroid.x, 1e-4f) << c.what;
            EXPECT_NEAR(centroid.y, c.centroid.y, 1e-4f) << c.what;
        } else {
            EXPECT_EQ(centroid, b2Vec2(99.f, 99.f)) << c.what;  // not written
        }
    }
}

// The part of a circle of radius r whose centre is l below the surface, by summing thin strips.
void stripIntegral(double r, double l, double& area, double& centroidBelowCentre) {
    const int n = 200000;
    // A centre deeper than r puts the whole circle under, so the strips stop at its top. For r =
    // 0.8 and l = 1.2 they run from -0.8 to 0.8.
    const double top = std::min(l, r);
    const double dy = (top + r) / n;
    area = 0;
    double moment = 0;
    for (int i = 0; i < n; ++i) {
        const double y = -r + (i + 0.5) * dy;
        // The width of the circle at height y above its centre. The max() keeps a rounding error
        // at the rim from giving sqrt() a negative number.
        const double w = 2 * std::sqrt(std::max(0.0, r * r - y * y));
        area += w * dy;
        moment += y * w * dy;
    }
    // The moment is taken about the centre with y up, so the sign is turned to give a drop. With
    // no area there is nothing to divide by, and the drop is 0.
    centroidBelowCentre = area > 0 ? -moment / area : 0;
}

TEST(SubmergedArea, CircleAgainstItsStrips) {
    b2CircleShape circle;
    circle.m_radius = 0.8f;
    // The circle sits off the body's origin and the body is turned, so the result is only right if
    // the centre goes through the transform.
    circle.m_p.Set(0.5f, 0.f);
    const b2Transform xf(b2Vec2(1.f, 2.f), b2Rot(0.7f));
    const b2Vec2 centre = b2Mul(xf, circle.m_p);
    // The depths run from barely touching (0.01 m of the 0.8 m radius is in) past the half circle
    // at 0 to fully under at 1.2.
    for (double l : {-0.79, -0.4, 0.0, 0.3, 0.7, 0.79, 1.2}) {
        const float offset = centre.y + static_cast<float>(l);
        b2Vec2 centroid;
        const float area = ComputeSubmergedArea(&circle, b2Vec2(0.f, 1.f), offset, xf, &centroid);
        double expectedArea, expectedDrop;
        stripIntegral(0.8, l, expectedArea, expectedDrop);
        EXPECT_NEAR(area, expectedArea, 2e-3) << "l=" << l;
        EXPECT_NEAR(centroid.x, centre.x, 1e-4f) << "l=" << l;
        EXPECT_NEAR(centre.y - centroid.y, expectedDrop, 2e-3) << "l=" << l;
    }
    b2Vec2 untouched(7.f, 7.f);
    // The surface is 0.81 m below the centre, just more than the radius, so the circle is dry and
    // the centroid has to stay as it was.
    EXPECT_EQ(ComputeSubmergedArea(&circle, b2Vec2(0.f, 1.f), centre.y - 0.81f, xf, &untouched), 0.f);
    EXPECT_EQ(untouched, b2Vec2(7.f, 7.f));
}

class ControllerTest : public PhysicsFixture {
  protected:
    // A dynamic 1 m x 1 m box of density `density` at p.
    GB2Node* box(b2Vec2 p, float density = 1.f) { return boxNode("GB2Node", b2_dynamicBody, p, density); }
};

TEST_F(ControllerTest, FallingBodyReachesTheTerminalSpeed) {
    world()->SetGravity(b2Vec2(0.f, -50.f));
    // The surface at 1000 m keeps the body under for the whole fall, so the submerged area stays
    // 1.
    b2BuoyancyController* air = makeAir(b2Vec2(0.f, 1.f), 1000.f, 0.3f, 2.f);
    GB2Node* body = box(b2Vec2(0.f, 0.f), 2.f);
    // Without a spin the box keeps facing the same way, and the motion stays the plain fall worked
    // out below.
    body->setFixedRotation(true);
    air->AddBody(body->getBody());
    tick(600);  // 10 s, ten time constants of m / (drag * area) = 1 s
    // Weight less lift equals drag: (2 - 0.3) * 50 = 2 * v.
    EXPECT_NEAR(body->linearVelocity().y, -42.5f, 0.2f);
    EXPECT_NEAR(body->linearVelocity().x, 0.f, 1e-4f);
    const float before = body->linearVelocity().y;
    // One more second without a change tells a settled speed from one that is only passing through
    // the expected value.
    tick(60);
    EXPECT_NEAR(body->linearVelocity().y, before, 0.05f);
}

// A lift of 1 * 1 * 50 cancels a weight of 1 * 50. Without it the box would drop about 25 m in
// this one second.
TEST_F(ControllerTest, LiftCarriesABodyAsDenseAsTheFluid) {
    world()->SetGravity(b2Vec2(0.f, -50.f));
    b2BuoyancyController* fluid = makeAir(b2Vec2(0.f, 1.f), 10.f, 1.f, 0.f);
    GB2Node* body = box(b2Vec2(0.f, 0.f), 1.f);
    fluid->AddBody(body->getBody());
    tick(60);
    EXPECT_NEAR(body->physicsPosition().y, 0.f, 1e-3f);
}

TEST_F(ControllerTest, AngularDragSlowsASpin) {
    world()->SetGravity(b2Vec2(0.f, 0.f));
    // Density, linear drag and gravity are all 0, so only the angular drag can change the spin.
    b2BuoyancyController* fluid = makeAir(b2Vec2(0.f, 1.f), 10.f, 0.f, 0.f, 6.f);
    GB2Node* body = box(b2Vec2(0.f, 0.f), 1.f);
    body->setAngularVelocity(5.f);
    fluid->AddBody(body->getBody());
    tick(30);
    // dw/dt = -6 * area * w: after 0.5 s about 5 * e^-3.
    EXPECT_NEAR(body->getBody()->GetAngularVelocity(), 5.f * std::exp(-3.f), 0.05f);
}

TEST_F(ControllerTest, DryAndSleepingBodiesAreLeftAlone) {
    world()->SetGravity(b2Vec2(0.f, 0.f));
    // The match's air: surface at 0.2 y = 4.375, y = 21.875 m.
    b2BuoyancyController* air = makeAir(b2Vec2(0.f, 0.2f), 4.375f, 0.3f, 2.f);
    GB2Node* dry = box(b2Vec2(0.f, 30.f));
    GB2Node* sleeper = box(b2Vec2(5.f, 10.f));
    GB2Node* wet = box(b2Vec2(10.f, 10.f));
    // Setting a velocity wakes a body in Box2D, so this comes before the bodies are put to sleep.
    for (GB2Node* n : {dry, sleeper, wet}) {
        n->setLinearVelocity(b2Vec2(1.f, 0.f));
        air->AddBody(n->getBody());
    }
    dry->getBody()->SetSleepingAllowed(true);
    dry->getBody()->SetAwake(false);
    sleeper->getBody()->SetAwake(false);
    // The controller is stepped by itself, without the world, so nothing else can have woken the
    // body checked next.
    air->Step(b2MakeTimeStep(1.f / 60.f, 8, 3));
    EXPECT_FALSE(dry->awake());  // not woken by the controller
    dry->getBody()->SetAwake(true);
    // Box2D zeroes the velocity of a body that is put to sleep, so the dry one needs its speed
    // again before the drag check.
    dry->setLinearVelocity(b2Vec2(1.f, 0.f));
    sleeper->getBody()->SetAwake(false);
    world()->SetAllowSleeping(false);
    tick(10);
    EXPECT_FLOAT_EQ(dry->linearVelocity().x, 1.f);  // above the surface: no drag
    EXPECT_LT(wet->linearVelocity().x, 1.f);        // below it: slowed
}

TEST_F(ControllerTest, SleepingBodyIsSkippedUntilWoken) {
    world()->SetGravity(b2Vec2(0.f, 0.f));
    b2BuoyancyController* air = makeAir(b2Vec2(0.f, 1.f), 100.f, 0.3f, 2.f);
    GB2Node* n = box(b2Vec2(0.f, 0.f));
    air->AddBody(n->getBody());
    n->getBody()->SetAwake(false);
    // A sleeping body has to come out of the step still asleep, although it lies well below the
    // surface at 100 m.
    air->Step(b2MakeTimeStep(1.f / 60.f, 8, 3));
    EXPECT_FALSE(n->awake());
    n->getBody()->SetAwake(true);
    air->Step(b2MakeTimeStep(1.f / 60.f, 8, 3));
    EXPECT_TRUE(n->awake());
}

TEST_F(ControllerTest, ControllersStepHeadFirstAndDrawTheirSurface) {
    struct Recorder : b2Controller {
        std::vector<std::string>* log;
        std::string name;
        void Step(const b2TimeStep& step) override {
            log->push_back(name + " " + std::to_string(step.dt > 0));
        }
        // The object was built with placement new in the allocator's memory. Its destructor has to
        // be called by hand to release the string, and the block goes back with the size it was
        // allocated with.
        void Destroy(b2BlockAllocator* a) override {
            this->~Recorder();
            a->Free(this, sizeof(Recorder));
        }
    };
    struct RecorderDef : b2ControllerDef {
        std::vector<std::string>* log;
        std::string name;
        b2Controller* Create(b2BlockAllocator* a) const override {
            auto* r = new (a->Allocate(sizeof(Recorder))) Recorder();
            r->log = log;
            r->name = name;
            return r;
        }
    };
    // The recorders hold only a pointer to this vector, so it has to be alive for any tick that
    // steps them.
    std::vector<std::string> log;
    RecorderDef first, second;
    first.log = second.log = &log;
    first.name = "first";
    second.name = "second";
    controllers()->CreateController(&first);
    b2Controller* head = controllers()->CreateController(&second);
    EXPECT_EQ(controllers()->GetControllerList(), head);
    EXPECT_EQ(controllers()->GetControllerCount(), 2);
    tick();
    // A new controller goes to the head of the list, so the one created last steps first. The 1
    // says that the step had a time above 0.
    EXPECT_EQ(log, (std::vector<std::string>{"second 1", "first 1"}));
    controllers()->DestroyController(head);
    EXPECT_EQ(controllers()->GetControllerCount(), 1);

    // Only segments matter here. The other overrides are empty because b2Draw declares them pure
    // virtual.
    struct Segments : b2Draw {
        std::vector<std::pair<b2Vec2, b2Vec2>> drawn;
        b2Color colour;
        void DrawPolygon(const b2Vec2*, int32, const b2Color&) override {}
        void DrawSolidPolygon(const b2Vec2*, int32, const b2Color&) override {}
        void DrawCircle(const b2Vec2&, float, const b2Color&) override {}
        void DrawSolidCircle(const b2Vec2&, float, const b2Vec2&, const b2Color&) override {}
        void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
            drawn.emplace_back(a, b);
            colour = c;
        }
        void DrawTransform(const b2Transform&) override {}
        void DrawPoint(const b2Vec2&, float, const b2Color&) override {}
    } segments;
    // The normal is slanted so that the two ends of the line differ. On 0.1 x + 0.2 y = 4.375, x =
    // 0 gives y = 21.875, and x = 1024 gives 21.875 - 1024 * 0.1 / 0.2 = 21.875 - 512.
    b2BuoyancyController* air = makeAir(b2Vec2(0.1f, 0.2f), 4.375f, 0.3f, 2.f);
    air->Draw(&segments);
    ASSERT_EQ(segments.drawn.size(), 1u);
    EXPECT_NEAR(segments.drawn[0].first.y, 21.875f, 1e-4f);
    EXPECT_NEAR(segments.drawn[0].second.x, 1024.f, 1e-4f);
    EXPECT_NEAR(segments.drawn[0].second.y, 21.875f - 512.f, 1e-3f);
    EXPECT_FLOAT_EQ(segments.colour.b, 0.8f);
}

TEST_F(ControllerTest, DestroyedBodyLeavesEveryController) {
    struct Way {
        const char* what;
        std::function<void(ControllerTest&, GB2Node*)> destroy;
    };
    const Way ways[] = {
        {"destroyBody", [](ControllerTest&, GB2Node* n) { n->destroyBody(); }},
        {"deleteNow", [](ControllerTest&, GB2Node* n) { n->deleteNow(); }},
        {"deleteLater and a step",
         [](ControllerTest& t, GB2Node* n) {
             // This only marks the node. The body goes during the step that follows, which is why
             // this way needs a tick.
             n->setDeleteLater(true);
             t.tick();
         }},
        {"deleteAllObjects",
         [](ControllerTest&, GB2Node*) { GB2Engine::sharedInstance()->deleteAllObjects(); }},
        {"Box2D directly", [](ControllerTest& t, GB2Node* n) { t.world()->DestroyBody(n->getBody()); }},
    };
    for (const Way& way : ways) {
        b2BuoyancyController* a = makeAir(b2Vec2(0.f, 1.f), 10.f, 0.3f, 2.f);
        b2BuoyancyController* b = makeAir(b2Vec2(0.f, 1.f), 10.f, 0.3f, 2.f);
        GB2Node* doomed = box(b2Vec2(0.f, 0.f));
        GB2Node* stays = box(b2Vec2(3.f, 0.f));
        // Taken now because the node gives up its pointer. After the destruction the test uses it
        // only as a key for the lookup and must not dereference it.
        b2Body* doomedBody = doomed->getBody();
        // Two controllers share both bodies, so the doomed body has to be unlinked from each of
        // them while the other body stays linked.
        for (auto* c : {a, b}) {
            c->AddBody(stays->getBody());
            c->AddBody(doomedBody);
        }
        way.destroy(*this, doomed);
        // deleteAllObjects() takes the bystander along as well, so nothing is left. The other ways
        // leave one body.
        const int expected = std::string(way.what) == "deleteAllObjects" ? 0 : 1;
        EXPECT_EQ(a->GetBodyCount(), expected) << way.what;
        EXPECT_EQ(b->GetBodyCount(), expected) << way.what;
        EXPECT_EQ(controllers()->GetControllerEdges(doomedBody), nullptr) << way.what;
        EXPECT_EQ(doomed->getBody(), nullptr) << way.what;
        tick(2);  // the controllers step over what is left
        // Each pass clears away its controllers and the surviving body, so that the next way
        // starts from an empty world.
        controllers()->DestroyController(a);
        controllers()->DestroyController(b);
        GB2Engine::sharedInstance()->deleteAllObjects();
    }
}

TEST_F(ControllerTest, RemoveBodyOfAStrangerIsLoggedNotFollowed) {
    b2BuoyancyController* air = makeAir(b2Vec2(0.f, 1.f), 10.f, 0.3f, 2.f);
    GB2Node* n = box(b2Vec2(0.f, 0.f));
    // There is no link between the two to undo, so the call has to end at the log message and
    // leave the empty controller usable.
    air->RemoveBody(n->getBody());
    EXPECT_TRUE(m_log.contains("RemoveBody of a body that is not in the controller"));
    air->AddBody(n->getBody());
    // Clear() has to undo the link on both sides: the controller's count and the list of edges
    // kept for the body.
    air->Clear();
    EXPECT_EQ(air->GetBodyCount(), 0);
    EXPECT_EQ(controllers()->GetControllerEdges(n->getBody()), nullptr);
}

}  // namespace
}  // namespace physics_test
