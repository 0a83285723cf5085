#pragma once

#include <map>
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "engine/base/geometry.h"

namespace gbox2d {

// One Box2D fixture to make; the chain of a body's fixtures in file order.
struct FixtureDef {
    std::unique_ptr<FixtureDef> next;
    b2FixtureDef fixture;  // user data: the interned "id" or 0
    std::unique_ptr<b2Shape> shape;
    int callbackData = 0;  // the "id" read as an integer, 0 without one
};

struct BodyDef {
    std::unique_ptr<FixtureDef> fixtures;
    engine::Vec2 anchorPoint;
};

// Body outlines from a physics shape file (a property list of bodies, each a list of polygon and
// circle fixtures in points), kept by body name for GB2Node::setBodyShape. Every malformed piece of
// a file is reported on the log ("Assert failed: ...") and skipped; what is sound is still read.
class GB2ShapeCache {
  public:
    static GB2ShapeCache* sharedGB2ShapeCache();
    // Forgets every shape (tests).
    static void purgeSharedGB2ShapeCache();

    bool init() { return true; }
    // Adds or replaces the bodies of the file. False when the file could not be read at all.
    bool addShapesWithFile(const std::string& path);
    // Creates the named body's fixtures on `body` (a name not held is logged and does nothing).
    void addFixturesToBody(b2Body* body, const std::string& name) const;
    // The named body's sprite anchor; (0.5, 0.5) for a name not held.
    engine::Vec2 anchorPointForShape(const std::string& name) const;
    bool hasShape(const std::string& name) const { return m_bodies.count(name) != 0; }
    const BodyDef* bodyDef(const std::string& name) const;
    float getPtmRatio() const { return m_fPtmRatio; }
    void reset();

  private:
    std::map<std::string, std::unique_ptr<BodyDef>> m_bodies;
    float m_fPtmRatio = 32.f;
};

// Kept for the shape editor's interface; does nothing.
void shapeCacheFixtureUserdataForValue();

}  // namespace gbox2d
