/*
 * Builds a physics body and its picture from one name, then reacts when the body begins touching a
 * player or the floor. The two registrations name the contact pairs that the two handlers below
 * serve. A player contact changes the player's pose and posts a notification, while a floor
 * contact only swaps the prop's frame.
 */
#include "Objects/AxGameProp.h"

#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"
#include "engine/core/notification_center.h"
#include "engine/nodes/sprite.h"

GB2_REGISTER_CONTACT(AxGameProp, begin, AxGamePlayer);
GB2_REGISTER_CONTACT(AxGameProp, begin, AxGameWall);

AxGameProp* AxGameProp::create(std::string name, b2BodyType type) {
    return engine::createAutoreleased<AxGameProp>(name, type);
}

bool AxGameProp::init(const std::string& name, b2BodyType type) {
    // A prop named "ball" takes shape "ball" and frame "ball.png". A missing picture gives an
    // empty sprite, so the body is still built.
    if (!initWithShapeNameAndSprite(name.c_str(), type, axObjectSprite(name + ".png"))) return false;
    setCollisionCategoryBits(4);
    m_strName = name;
    return true;
}

void AxGameProp::beginContactWithAxGamePlayer(gbox2d::GB2Node* other, gbox2d::GB2Collision*) {
    if (auto* player = dynamic_cast<AxGamePlayer*>(other)) player->setType(kPlayerFallen);
    engine::NotificationCenter::getInstance()->postNotification("BANANAS");
}

void AxGameProp::beginContactWithAxGameWall(gbox2d::GB2Node*, gbox2d::GB2Collision*) {
    setDisplayFrameNamed("props_bananas2.png");
}
