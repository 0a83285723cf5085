/*
 * Builds the static boundary of the court in Box2D. The floor is a fixture on the node's own body,
 * while the side walls and ceiling are separate bodies from makeBox, owned by the Box2D world and
 * kept here as plain pointers. Lengths are worked out in points and divided by PTM_RATIO before
 * Box2D gets them.
 */
#include "Objects/AxGameWall.h"

#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/core/director.h"

using gbox2d::PTM_RATIO;

namespace {

// A static box body of Box2D's defaults; sizes and centre in points.
b2Body* makeBox(b2World* world, float centreX, float centreY, float halfWidth, float halfHeight,
                float restitution, int16 group) {
    b2BodyDef def;
    def.position.Set(centreX / PTM_RATIO, centreY / PTM_RATIO);
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half extents, so a halfWidth of 30 gives a wall 60 points thick.
    box.SetAsBox(halfWidth / PTM_RATIO, halfHeight / PTM_RATIO);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 0.f;
    fixture.friction = 0.2f;
    fixture.restitution = restitution;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    // Two fixtures sharing a negative group never collide, whatever their masks say. Group 0
    // leaves the decision to the category and mask bits.
    fixture.filter.groupIndex = group;
    // Box2D copies the shape here, so the local box may go out of scope.
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

AxGameWall* AxGameWall::create() {
    auto* wall = new AxGameWall();
    if (!wall->init()) {
        delete wall;
        return nullptr;
    }
    return wall;
}

bool AxGameWall::init() {
    if (!initWithShapeNameAndSprite(nullptr, b2_staticBody, nullptr)) return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const float w = size.width, h = size.height;

    b2PolygonShape floor;
    // Half extents again: the floor is 2w wide and 80 points thick, with its top 40 points above
    // the body's origin.
    floor.SetAsBox(w / PTM_RATIO, 40.f / PTM_RATIO);
    b2FixtureDef def;
    def.shape = &floor;
    def.density = 0.f;
    createFixture(&def);

    // Group -2 lets bananas (group -2) fly through the side walls.
    m_pLeftWall = makeBox(getWorld(), w / 2 - 485.f, 0.f, 30.f, 2 * h, 0.5f, -2);
    // With w = 1000 the centre is at 985 and the inner face at 955, which leaves 910 points
    // between the side walls.
    m_pRightWall = makeBox(getWorld(), w / 2 + 485.f, 0.f, 30.f, 2 * h, 0.5f, -2);
    m_pCeiling = makeBox(getWorld(), w / 2, 2 * h, w / 2, 30.f, 0.f, 0);
    return true;
}
