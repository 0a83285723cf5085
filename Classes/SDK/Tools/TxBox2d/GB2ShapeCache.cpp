/*
 * Loads physics shape files into a map of body definitions in metres and later stamps those
 * definitions onto live Box2D bodies. addShapesWithFile checks the file's metadata, hands each
 * body dictionary to readShapeBody and keeps the result under the body's name; addFixturesToBody
 * and anchorPointForShape look it up from there. The cache goes on owning its definitions and
 * shapes, because CreateFixture clones the shape it is given.
 */
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"

#include <cmath>

#include "SDK/Tools/TxBox2d/GB2ShapeFileReader.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace gbox2d {

namespace {
std::unique_ptr<GB2ShapeCache> g_cache;
}

// Built on first use. After a purge the next call makes a new, empty cache, so a pointer kept from
// before the purge dangles.
GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache() {
    if (!g_cache) {
        g_cache = std::make_unique<GB2ShapeCache>();
        g_cache->init();
    }
    return g_cache.get();
}

void GB2ShapeCache::purgeSharedGB2ShapeCache() {
    g_cache.reset();
}

// Each false return comes before anything is stored, so earlier bodies and the earlier ratio stay
// as they were. An unsupported format is only reported, and reading goes on.
bool GB2ShapeCache::addShapesWithFile(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    if (files->fullPathForFilename(path).empty()) {
        reportShapeFile("Shape-file not found");
        return false;
    }
    const engine::ValueMap root = files->getValueMapFromFile(path);
    if (root.empty()) {
        reportShapeFile("plist file empty or not existing");
        return false;
    }

    const engine::Value* metadata = nullptr;
    if (auto it = root.find("metadata"); it != root.end() && it->second.getType() == engine::Value::Type::Map)
        metadata = &it->second;
    const engine::ValueMap noMetadata;
    const engine::ValueMap& meta = metadata ? metadata->asValueMap() : noMetadata;

    auto format = meta.find("format");
    if (format == meta.end() || format->second.getType() != engine::Value::Type::Int ||
        format->second.asInt() != 1)
        reportShapeFile("Format not supported");

    auto ratio = meta.find("ptm_ratio");
    const float ptmRatio = ratio != meta.end() && isNumber(ratio->second) ? ratio->second.asFloat() : 0.f;
    // Written as !(x > 0) so that NaN is refused along with zero, the value a missing ratio was
    // given above.
    if (!(ptmRatio > 0.f) || !std::isfinite(ptmRatio)) {
        // Every coordinate is divided by it: nothing of this file can be used.
        reportShapeFile("Shape-file %s: ptm_ratio must be a number above 0; file not read", path.c_str());
        return false;
    }
    m_fPtmRatio = ptmRatio;

    auto bodies = root.find("bodies");
    if (bodies == root.end() || bodies->second.getType() != engine::Value::Type::Map ||
        bodies->second.asValueMap().empty())
        return true;

    for (const auto& [name, body] : bodies->second.asValueMap()) {
        if (body.getType() != engine::Value::Type::Map) {
            reportShapeFile("Shape-file %s: body %s is not a dictionary; skipped", path.c_str(),
                            name.c_str());
            continue;
        }
        // Replacing a name frees its old definition, so a pointer got from bodyDef for that name
        // is dead after this.
        m_bodies[name] = readShapeBody(name, body.asValueMap(), ptmRatio);
    }
    return true;
}

void GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& name) const {
    const BodyDef* def = bodyDef(name);
    if (!body || !def) {
        if (!def) engine::logWarning("gbox2d: no body shape named %s", name.c_str());
        return;
    }
    // Box2D asserts in CreateFixture while the world is stepping, so the call is turned down
    // before it gets there.
    if (body->GetWorld()->IsLocked()) {
        engine::logWarning("gbox2d: fixtures of %s can't be added inside a world step", name.c_str());
        return;
    }
    for (const FixtureDef* f = def->fixtures.get(); f; f = f->next.get()) body->CreateFixture(&f->fixture);
}

engine::Vec2 GB2ShapeCache::anchorPointForShape(const std::string& name) const {
    const BodyDef* def = bodyDef(name);
    return def ? def->anchorPoint : engine::Vec2(0.5f, 0.5f);
}

const BodyDef* GB2ShapeCache::bodyDef(const std::string& name) const {
    auto it = m_bodies.find(name);
    return it == m_bodies.end() ? nullptr : it->second.get();
}

void GB2ShapeCache::reset() {
    m_bodies.clear();
}

void shapeCacheFixtureUserdataForValue() {}

}  // namespace gbox2d
