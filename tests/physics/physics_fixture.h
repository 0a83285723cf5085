#pragma once

#include <string>

#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace physics_test {

// A physical object whose dispatch name the test chooses.
class NamedNode : public gbox2d::GB2Node {
  public:
    using gbox2d::GB2Node::init;
    bool init(const char* name, b2BodyType type) {
        m_name = name;
        return initWithShapeNameAndSprite(nullptr, type, nullptr);
    }
    const char* nameForObject() const override { return m_name; }

  private:
    const char* m_name = "GB2Node";
};

// A fresh engine and physics world per test (gravity as the match sets it), torn down after it.
class PhysicsFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

  public:
    b2World* world() const { return gbox2d::GB2Engine::sharedInstance()->getworld(); }
    // Steps the physics engine directly, `n` ticks of 1/60 s.
    void tick(int n = 1);
    // A node of that dispatch name (and class) with one fixture of `shape` at p (its body holds it).
    template <class T = NamedNode>
    T* shapeNode(const char* name, b2BodyType type, const b2Shape& shape, b2Vec2 p, float density = 1.f) {
        auto* node = engine::createAutoreleased<T>(name, type);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        node->createFixture(&def);
        node->setTransform(p, 0.f);
        return node;
    }
    // A circle (radius in metres).
    NamedNode* circleNode(const char* name, b2BodyType type, b2Vec2 p, float radius = 0.5f);
    // A 1 m x 1 m box.
    template <class T = NamedNode>
    T* boxNode(const char* name, b2BodyType type, b2Vec2 p, float density = 1.f) {
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        return shapeNode<T>(name, type, box, p, density);
    }
    // Writes a shape file into the temporary folder and gives its full path.
    std::string writeShapeFile(const std::string& name, const std::string& bodiesXml,
                               const std::string& ratio = "<real>32</real>",
                               const std::string& format = "<integer>1</integer>");
    // Loads the committed source of the game's shape file.
    void loadGameShapes();

    testing_support::LogCapture m_log;
};

}  // namespace physics_test
