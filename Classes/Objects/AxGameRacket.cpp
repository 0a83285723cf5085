#include "Objects/AxGameRacket.h"

#include "Objects/AxObjectSprites.h"
#include "engine/nodes/sprite.h"

AxGameRacket* AxGameRacket::create(std::string name) {
    return engine::createAutoreleased<AxGameRacket>(name);
}

bool AxGameRacket::init(const std::string& name) {
    if (!initWithShapeNameAndSprite(name.c_str(), b2_dynamicBody, axObjectSprite(name + ".png")))
        return false;
    // The racket seen is the one in the player's hand; drawn, this one hung as a faint second
    // racket below the player.
    if (getViewNode()) getViewNode()->setVisible(false);
    return true;
}
