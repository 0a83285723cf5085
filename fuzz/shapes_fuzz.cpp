// The physics shape file through the shape cache and into a Box2D world: every body it holds is
// built on a body of each type and stepped. Box2D asserts on shapes it cannot take (too few or too
// many vertices, collinear points, a zero radius): none of them may reach it.
#include <box2d/box2d.h>

#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "engine/platform/property_list.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    gbox2d::GB2ShapeCache::purgeSharedGB2ShapeCache();
    fuzz::writeInput("HeroPhysics.plist", data, size);
    gbox2d::GB2ShapeCache* cache = gbox2d::GB2ShapeCache::sharedGB2ShapeCache();
    cache->addShapesWithFile("HeroPhysics.plist");

    // The names of the bodies, as the file spells them.
    engine::Value root;
    engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), root);
    const engine::Value noBodies;
    auto bodies = root.asValueMap().find("bodies");
    const engine::ValueMap& names =
        (bodies == root.asValueMap().end() ? noBodies : bodies->second).asValueMap();

    b2World world(b2Vec2(0.f, -50.f));
    for (const auto& [name, unused] : names) {
        const engine::Vec2 anchor = cache->anchorPointForShape(name);
        (void)anchor;
        for (b2BodyType type : {b2_staticBody, b2_kinematicBody, b2_dynamicBody}) {
            b2BodyDef def;
            def.type = type;
            def.position.Set(3.f, 4.f);
            b2Body* body = world.CreateBody(&def);
            cache->addFixturesToBody(body, name);
        }
    }
    for (int i = 0; i < 10; ++i) world.Step(1.f / 60.f, 8, 3);
    gbox2d::GB2ShapeCache::purgeSharedGB2ShapeCache();
    return 0;
}
