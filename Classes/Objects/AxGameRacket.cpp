/*
 * Builds a dynamic body whose shape and picture share one name, so "r1" takes shape "r1" and frame
 * "r1.png".
 */
#include "Objects/AxGameRacket.h"

#include "Objects/AxObjectSprites.h"
#include "engine/nodes/sprite.h"

AxGameRacket* AxGameRacket::create(std::string name) {
    return engine::createAutoreleased<AxGameRacket>(name);
}

bool AxGameRacket::init(const std::string& name) {
    return initWithShapeNameAndSprite(name.c_str(), b2_dynamicBody, axObjectSprite(name + ".png"));
}
