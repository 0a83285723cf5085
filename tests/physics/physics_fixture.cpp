/*
 * Gives each physics test an empty shape cache and a world with strong gravity, and removes engine
 * and cache before the base fixture shuts down, while its helpers step the engine, build nodes and
 * write shape files.
 */
#include "tests/physics/physics_fixture.h"

#include <fstream>

#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "engine/base/release_pool.h"

namespace physics_test {

void PhysicsFixture::SetUp() {
    EngineFixture::SetUp();
    gbox2d::GB2ShapeCache::purgeSharedGB2ShapeCache();
    world()->SetGravity(b2Vec2(0.f, -50.f));
}

void PhysicsFixture::TearDown() {
    // A test may have deleted the engine already; sharedInstance would then build a new one just
    // to tear it down.
    if (auto* e = gbox2d::GB2Engine::peekInstance()) e->deleteME();
    gbox2d::GB2ShapeCache::purgeSharedGB2ShapeCache();
    EngineFixture::TearDown();
}

void PhysicsFixture::tick(int n) {
    for (int i = 0; i < n; ++i) gbox2d::GB2Engine::sharedInstance()->update(1.f / 60.f);
}

NamedNode* PhysicsFixture::circleNode(const char* name, b2BodyType type, b2Vec2 p, float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    return shapeNode(name, type, circle, p);
}

std::string PhysicsFixture::writeShapeFile(const std::string& name, const std::string& bodiesXml,
                                           const std::string& ratio, const std::string& format) {
    const std::string path = m_dir.str() + name;
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        << "<key>metadata</key><dict><key>format</key>" << format << "<key>ptm_ratio</key>" << ratio
        << "</dict>\n<key>bodies</key><dict>" << bodiesXml << "</dict></dict></plist>\n";
    // The stream closes as the function returns, so the text is on disk before the caller loads
    // the file.
    return path;
}

void PhysicsFixture::loadGameShapes() {
    ASSERT_TRUE(gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(
        SHUTTLEDUEL_SOURCE_DIR "/assets/src/physics/HeroPhysics.plist"));
}

}  // namespace physics_test
