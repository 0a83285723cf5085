/*
 * Drives the engine's actions frame by frame and checks where they leave a node. The fixture puts
 * one node into a running scene, and the tests give it actions that advance only through step(),
 * which counts frames of a sixtieth of a second, so 30 steps are half a second. Expected values
 * are taken in mid-run as well as at the end, because an action that merely jumped to its end
 * value would pass an end check. The sway test at the end works without the scene: it steps a Sway
 * and an equivalent composition by hand with the same tick lengths and compares their nodes.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/sway.h"
#include "engine/nodes/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;

class ActionsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scene* scene = Scene::create();
        m_node = Node::create();
        scene->addChild(m_node);
        // Without a running scene the node's actions would not advance, so the scene is started
        // and one frame is spent here; the frame counts in the tests begin after it.
        director()->runWithScene(scene);
        step();  // the scene starts running at the end of the first frame
    }
    Node* m_node = nullptr;
};

// Tick 30 of 60 is half the duration, hence half of (60, -30). Once finished, the action must also
// leave the manager, or ended actions would pile up on the node.
TEST_F(ActionsTest, MoveByCoversItsDistanceOverItsDuration) {
    m_node->runAction(MoveBy::create(1.f, Vec2{60, -30}));
    step(30);
    EXPECT_NEAR(m_node->getPositionX(), 30.f, 1e-3);
    EXPECT_NEAR(m_node->getPositionY(), -15.f, 1e-3);
    step(30);
    EXPECT_NEAR(m_node->getPositionX(), 60.f, 1e-3);
    EXPECT_EQ(director()->getActionManager()->numberOfRunningActionsInTarget(m_node), 0u);
}

// The delay of 0.5 s is 30 ticks: after 29 the callback must still be waiting, and the 30th fires
// it. The move starts only then, so x is still 0 at that point and reaches 100 after its own 15
// ticks.
TEST_F(ActionsTest, SequenceRunsItsStepsInTurnAndCallsBackOnTime) {
    bool called = false;
    m_node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { called = true; }),
                                       MoveTo::create(0.25f, Vec2{100, 0})));
    step(29);
    EXPECT_FALSE(called);
    step();
    EXPECT_TRUE(called);
    EXPECT_NEAR(m_node->getPositionX(), 0.f, 1e-3);
    step(15);
    EXPECT_NEAR(m_node->getPositionX(), 100.f, 1e-3);
}

// The move ends at tick 30, while the scale is halfway from 1 to 3, at 2. The callback behind the
// Spawn has to wait for the scale, so it shows which of the two lengths the Spawn reports.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
    bool done = false;
    m_node->runAction(
        Sequence::create(Spawn::create(MoveBy::create(0.5f, Vec2{10, 0}), ScaleTo::create(1.f, 3.f)),
                         CallFunc::create([&] { done = true; })));
    step(30);
    EXPECT_NEAR(m_node->getPositionX(), 10.f, 1e-3);
    EXPECT_NEAR(m_node->getScale(), 2.f, 1e-3);
    EXPECT_FALSE(done);
    step(30);
    EXPECT_NEAR(m_node->getScale(), 3.f, 1e-3);
    EXPECT_TRUE(done);
}

TEST_F(ActionsTest, RepeatRunsExactlyNTimesAndRepeatForeverNeverStops) {
    // Three rounds of 0.1 s need about 18 ticks; running 60 leaves ample time for a fourth call to
    // show up.
    int calls = 0;
    m_node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    step(60);
    EXPECT_EQ(calls, 3);

    int forever = 0;
    m_node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++forever; }))));
    // 600 ticks are 10 s, or 40 rounds of 0.25 s. A loop that lost one tick a round would need 16
    // ticks instead of 15 and reach only 37. The single action still counted afterwards is this
    // one, as the finished Repeat has left the manager.
    step(600);
    EXPECT_EQ(forever, 40);
    EXPECT_EQ(director()->getActionManager()->numberOfRunningActionsInTarget(m_node), 1u);
}

struct EaseCase {
    const char* name;
    // Wraps the inner action in the ease under test. The lambdas in the table capture nothing,
    // which is what lets them convert to a plain function pointer.
    ActionInterval* (*make)(ActionInterval*);
    float atHalf;  // eased progress at half time
};

// At half time the rate 2 eases give 0.5 squared, 0.25, going in and the square root of 0.5, about
// 0.707, going out; the sine pair gives about 0.293 and 0.707.
TEST_F(ActionsTest, EasesBendTimeButEndWhereTheInnerActionEnds) {
    const std::vector<EaseCase> cases = {
        {"in x2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.f); }, 0.25f},
        {"out x2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.f); },
         std::sqrt(0.5f)},
        {"inout x2", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2.f); }, 0.5f},
        {"sine in", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); },
         1.f - std::cos(0.25f * 3.14159265f)},
        {"sine out", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); },
         std::sin(0.25f * 3.14159265f)},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the node at 100, where a MoveTo to 100 would have no distance to
        // cover and the half time check would read 100 for any ease.
        m_node->setPosition(0, 0);
        m_node->runAction(c.make(MoveTo::create(1.f, Vec2{100, 0})));
        step(30);
        EXPECT_NEAR(m_node->getPositionX(), 100.f * c.atHalf, 0.5f);
        step(30);
        EXPECT_NEAR(m_node->getPositionX(), 100.f, 1e-3);
    }
}

TEST_F(ActionsTest, BackOutOvershootsThenSettles) {
    m_node->runAction(EaseBackOut::create(MoveTo::create(1.f, Vec2{100, 0})));
    float peak = 0.f;
    // The overshoot lies somewhere inside the run, so the highest x is sampled on each tick;
    // looking only at the end would see the settled 100.
    for (int i = 0; i < 60; ++i) {
        step();
        peak = std::max(peak, m_node->getPositionX());
    }
    EXPECT_GT(peak, 105.f);
    EXPECT_NEAR(m_node->getPositionX(), 100.f, 1e-3);
}

TEST_F(ActionsTest, FadesBlinkAndRemoveSelf) {
    m_node->setOpacity(255);
    m_node->runAction(FadeTo::create(0.5f, 55));
    step(15);
    // Halfway from 255 to 55 is 155; the margin of 2 allows for rounding, while the end value has
    // to be exact.
    EXPECT_NEAR(m_node->getOpacity(), 155, 2);
    step(15);
    EXPECT_EQ(m_node->getOpacity(), 55);

    // Blink: 2 blinks in 1 s toggle visibility and leave the node as it was.
    m_node->runAction(Blink::create(1.f, 2));
    // Two blinks hide the node for about half of the 60 ticks. The bounds accept 21 to 39, so they
    // don't depend on which side of a toggle a tick falls.
    int hiddenTicks = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        hiddenTicks += !m_node->isVisible();
    }
    EXPECT_GT(hiddenTicks, 20);
    EXPECT_LT(hiddenTicks, 40);
    EXPECT_TRUE(m_node->isVisible());

    // Fetched before the removal, since m_node may no longer be used once RemoveSelf has run.
    Node* parent = m_node->getParent();
    m_node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    step(6);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, StoppingAnActionLeavesTheNodeWhereItWas) {
    // The pointer runAction returns is the handle stopAction needs. After 20 of 60 ticks the node
    // is at 20 and must neither finish the move nor go back.
    Action* move = m_node->runAction(MoveBy::create(1.f, Vec2{60, 0}));
    step(20);
    m_node->stopAction(move);
    step(20);
    EXPECT_NEAR(m_node->getPositionX(), 20.f, 1e-3);
}

TEST_F(ActionsTest, PausedDirectorHoldsActions) {
    m_node->runAction(MoveBy::create(1.f, Vec2{60, 0}));
    step(30);
    director()->pause();
    // These ticks pass while paused and must not count: the move goes on from 30 after resume and
    // needs its full remaining 30 ticks.
    step(30);
    EXPECT_NEAR(m_node->getPositionX(), 30.f, 1e-3);
    director()->resume();
    step(30);
    EXPECT_NEAR(m_node->getPositionX(), 60.f, 1e-3);
}

// The sway stands for a composition of five actions a node that the characters' limbs used: it
// must leave every node exactly where the composition leaves it, in every tick, whatever the ticks.
struct SwayPart {
    // Turn and shift of the first leg; the second leg applies both with the sign reversed, so a
    // full round returns to its start.
    float degrees;
    Vec2 delta;
};

RefPtr<Action> composedSway(float seconds, const SwayPart& p) {
    // Zero turns and zero moves are left out instead of being added as empty actions. A part with
    // neither gives null for both legs.
    auto leg = [&](float sign) -> FiniteTimeAction* {
        FiniteTimeAction* turn = p.degrees != 0.f ? RotateBy::create(seconds, sign * p.degrees) : nullptr;
        FiniteTimeAction* move =
            p.delta.x != 0.f || p.delta.y != 0.f ? MoveBy::create(seconds, p.delta * sign) : nullptr;
        if (turn && move) return Spawn::create(turn, move);
        return turn ? turn : move;
    };
    // No action manager holds this action, as the test steps it by hand; the RefPtr keeps it alive
    // between ticks.
    return RefPtr<Action>(RepeatForever::create(Sequence::create(leg(1.f), leg(-1.f))));
}

// The comparison is exact, with no tolerance, so a change to Sway that only reorders its float
// arithmetic can fail here.
TEST_F(ActionsTest, ASwayLeavesItsNodesExactlyWhereTheComposedActionsLeaveThem) {
    struct Shape {
        const char* name;
        float seconds;
        std::vector<SwayPart> parts;
    };
    const Shape shapes[] = {
        {"turn and move", 0.4f, {{15.f, {0.f, -2.f}}}},
        {"turn only", 0.2f, {{-40.f, {}}}},
        {"move only", 0.2f, {{0.f, {3.f, -1.f}}}},
        {"a body",
         0.1f,
         {{20.f, {0.f, -1.f}}, {-5.f, {}}, {0.f, {0.f, -2.f}}, {0.f, {}}, {10.f, {1.f, 1.f}}}},
        {"nothing", 0.3f, {{0.f, {}}}},
        {"no time", 0.f, {{10.f, {1.f, 0.f}}, {0.f, {0.f, 2.f}}}},
    };
    struct Ticks {
        const char* name;
        std::vector<float> dts;  // repeated
    };
    // Long ticks check that leftover time is carried on: with legs of 0.2 s, a tick of 0.27 s ends
    // 0.07 s into the way back. The 1.1 s tick passes a whole round even for the longest legs, 0.8
    // s.
    const Ticks tickings[] = {
        {"60 a second", {1.f / 60.f}},
        {"uneven", {0.013f, 0.021f, 1.f / 60.f, 0.05f}},
        {"longer than a leg", {0.27f, 1.f / 60.f}},
        {"longer than a round", {1.1f, 0.01f}},
    };
    for (const Shape& shape : shapes) {
        for (const Ticks& ticks : tickings) {
            SCOPED_TRACE(std::string(shape.name) + ", " + ticks.name);
            // The actions are given plain pointers to the nodes, so these vectors hold the nodes
            // for the whole run.
            std::vector<RefPtr<Node>> composedNodes, swayNodes;
            std::vector<RefPtr<Action>> composed;
            RefPtr<Sway> sway(Sway::create(shape.seconds));
            for (size_t i = 0; i < shape.parts.size(); ++i) {
                for (auto* nodes : {&composedNodes, &swayNodes}) {
                    nodes->emplace_back(Node::create());
                    nodes->back()->setPosition(7.f + static_cast<float>(i), 11.f);
                    nodes->back()->setRotation(3.f);
                }
                composed.push_back(composedSway(shape.seconds, shape.parts[i]));
                sway->add(swayNodes[i].get(), shape.parts[i].degrees, shape.parts[i].delta);
            }
            auto start = [&] {
                for (size_t i = 0; i < composed.size(); ++i)
                    composed[i]->startWithTarget(composedNodes[i].get());
                // One Sway moves all the nodes added to it, though it is started on the first one
                // only.
                sway->startWithTarget(swayNodes[0].get());
            };
            start();
            for (int tick = 0; tick < 400; ++tick) {
                if (tick == 150) {
                    // Something else moves the nodes in the middle of a leg; then the sway is
                    // stopped and started again, as a pose change does.
                    for (auto* nodes : {&composedNodes, &swayNodes})
                        for (auto& n : *nodes) n->setPosition(n->getPosition() + Vec2{5.f, 0.f});
                }
                if (tick == 250) {
                    // The nodes are not put back by the test, so the second start begins wherever
                    // the ticks and the shove left them.
                    for (auto& a : composed) a->stop();
                    sway->stop();
                    start();
                }
                const float dt = ticks.dts[static_cast<size_t>(tick) % ticks.dts.size()];
                for (auto& a : composed) a->step(dt);
                sway->step(dt);
                for (size_t i = 0; i < composed.size(); ++i) {
                    const Node &a = *composedNodes[i], &b = *swayNodes[i];
                    ASSERT_EQ(a.getRotation(), b.getRotation()) << "tick " << tick << ", node " << i;
                    ASSERT_EQ(a.getPositionX(), b.getPositionX()) << "tick " << tick << ", node " << i;
                    ASSERT_EQ(a.getPositionY(), b.getPositionY()) << "tick " << tick << ", node " << i;
                }
            }
            // Holds for the shapes with no time or no movement too: a sway ends only by being
            // stopped.
            EXPECT_FALSE(sway->isDone());
        }
    }
}

}  // namespace
