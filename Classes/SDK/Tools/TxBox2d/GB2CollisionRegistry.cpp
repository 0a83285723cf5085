#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/log.h"

namespace gbox2d {

GB2CollisionRegistry* GB2CollisionRegistry::sharedInstance() {
    // Built on first use so that static initialisers of any unit may register into it.
    static GB2CollisionRegistry registry;
    return &registry;
}

std::shared_ptr<GB2ContactCallbackBase> GB2CollisionRegistry::stored(
    const GB2ContactCallbackBase* callback) const {
    for (const auto& [key, held] : m_callbacks)
        if (held.get() == callback) return held;
    return nullptr;
}

bool GB2CollisionRegistry::registerCollision(const char* key, GB2ContactCallbackBase* callback) {
    if (!callback) return false;
    std::shared_ptr<GB2ContactCallbackBase> owned = stored(callback);
    if (!owned) owned.reset(callback);
    if (!key) return false;
    engine::log("registering %s as %i", key, static_cast<int>(reinterpret_cast<std::uintptr_t>(callback)));
    m_callbacks[key] = std::move(owned);
    return true;
}

void GB2CollisionRegistry::callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision,
                                         const char* kind) {
    if (!self || !other) return;
    char key[256];
    std::snprintf(key, sizeof key, "%s::%sContactWith%s", self->nameForObject(), kind,
                  other->nameForObject());
    auto it = m_callbacks.find(std::string_view(key));
    if (it != m_callbacks.end()) it->second->collide(self, other, collision);
}

}  // namespace gbox2d
