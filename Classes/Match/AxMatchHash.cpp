#include <bit>

#include <box2d/box2d.h>

#include "Match/AxMatchHash.h"

// FNV-1a.
void AxStateHash::addByte(unsigned char byte) {
    m_value ^= byte;
    m_value *= 1099511628211ull;
}

void AxStateHash::add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) addByte(static_cast<unsigned char>(v >> (8 * i)));
}

void AxStateHash::addBytes(std::string_view bytes) {
    for (char c : bytes) addByte(static_cast<unsigned char>(c));
}

void AxStateHash::add(float v) {
    add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}

std::uint64_t hashWorld(const b2World* world) {
    if (!world) return 0;
    AxStateHash h;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        h.add(static_cast<int>(b->GetType()));
        h.add(b->IsEnabled());
        h.add(b->IsAwake());
        h.add(b->GetPosition().x);
        h.add(b->GetPosition().y);
        h.add(b->GetAngle());
        h.add(b->GetLinearVelocity().x);
        h.add(b->GetLinearVelocity().y);
        h.add(b->GetAngularVelocity());
    }
    return h.value();
}
