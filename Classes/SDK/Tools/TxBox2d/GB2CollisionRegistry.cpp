#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/base/log.h"

namespace gbox2d {

namespace {

// Names seen under more pointers than this are not class names but per-object copies; starting the
// memo afresh keeps it from growing without bound.
constexpr std::size_t kMaxResolved = 512;

}  // namespace

GB2CollisionRegistry* GB2CollisionRegistry::sharedInstance() {
    // Built on first use so that static initialisers of any unit may register into it.
    static GB2CollisionRegistry registry;
    return &registry;
}

std::size_t GB2CollisionRegistry::NamePointersHash::operator()(const NamePointers& n) const {
    const std::hash<const void*> h;
    std::size_t seed = h(n.self);
    seed ^= h(n.kind) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    seed ^= h(n.other) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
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
    for (Kind& kind : m_kinds)
        kind.named = kind.named || std::string_view(key).find(std::string("::") + kind.name +
                                                              "ContactWith") != std::string_view::npos;
    // The memo may point at the callback just freed, or miss the new key.
    m_resolved.clear();
    return true;
}

const GB2CollisionRegistry::Resolved& GB2CollisionRegistry::resolve(const char* self, const char* kind,
                                                                    const char* other) {
    const NamePointers names{self, kind, other};
    auto it = m_resolved.find(names);
    if (it != m_resolved.end() && it->second.self == self && it->second.kind == kind &&
        it->second.other == other)
        return it->second;
    if (it == m_resolved.end()) {
        if (m_resolved.size() >= kMaxResolved) m_resolved.clear();
        it = m_resolved.try_emplace(names).first;
    }
    Resolved& r = it->second;
    r.self = self;
    r.kind = kind;
    r.other = other;
    const std::string key = r.self + "::" + r.kind + "ContactWith" + r.other;
    auto found = m_callbacks.find(key);
    r.callback = found != m_callbacks.end() ? found->second.get() : nullptr;
    return r;
}

bool GB2CollisionRegistry::mayHandle(const char* kind) const {
    for (const Kind& k : m_kinds)
        if (std::strcmp(k.name, kind) == 0) return k.named;
    return true;  // a kind of the caller's own: looked up
}

void GB2CollisionRegistry::callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision,
                                         const char* kind) {
    if (!self || !other || !kind || !mayHandle(kind)) return;
    const char* selfName = self->nameForObject();
    const char* otherName = other->nameForObject();
    if (!selfName || !otherName) return;
    if (GB2ContactCallbackBase* callback = resolve(selfName, kind, otherName).callback)
        callback->collide(self, other, collision);
}

}  // namespace gbox2d
