#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "SDK/Tools/TxBox2d/GB2Collision.h"

namespace gbox2d {

// Contact handlers by key "<receiver class>::<kind>ContactWith<other class>", kinds "begin", "end",
// "pre" and "post". Filled by static initialisers before the first scene; it outlives every world.
class GB2CollisionRegistry {
  public:
    static GB2CollisionRegistry* sharedInstance();

    // Stores `callback` under `key`, replacing the one there. The registry owns it: a callback is
    // freed once no key holds it, so storing one already held (under this key or another) is safe.
    bool registerCollision(const char* key, GB2ContactCallbackBase* callback);
    // Calls the handler registered for (self's class, kind, other's class), if any.
    void callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision, const char* kind);
    bool hasCollision(const std::string& key) const { return m_callbacks.count(key) != 0; }

  private:
    // The owner of `callback` if a key holds it already; none otherwise.
    std::shared_ptr<GB2ContactCallbackBase> stored(const GB2ContactCallbackBase* callback) const;

    // Box2D reports every touching contact before and after each step, so the handler of a
    // (receiver, kind, other) triple is looked up once and remembered under the three name pointers
    // (class names are literals). The names are kept too: a pointer that comes back naming another
    // class (a freed name whose memory was reused) is looked up afresh rather than trusted.
    struct NamePointers {
        const char* self;
        const char* kind;
        const char* other;
        bool operator==(const NamePointers&) const = default;
    };
    struct NamePointersHash {
        std::size_t operator()(const NamePointers& n) const;
    };
    struct Resolved {
        std::string self, kind, other;
        GB2ContactCallbackBase* callback = nullptr;  // held by m_callbacks; none for most triples
    };
    const Resolved& resolve(const char* self, const char* kind, const char* other);

    // False for one of the listener's kinds that no key names (most triples are "pre" and "post"
    // of touching contacts, which no handler answers): those calls end before any lookup.
    bool mayHandle(const char* kind) const;

    std::map<std::string, std::shared_ptr<GB2ContactCallbackBase>, std::less<>> m_callbacks;
    std::unordered_map<NamePointers, Resolved, NamePointersHash> m_resolved;
    struct Kind {
        const char* name;
        bool named = false;  // some key is "...::<name>ContactWith..."
    };
    Kind m_kinds[4] = {{"begin"}, {"end"}, {"pre"}, {"post"}};
};

// Registers `T::handler` under its key from a static initialiser:
//   GB2_REGISTER_CONTACT(AxGameBanana, begin, AxGameWall);
// declares a handler `void AxGameBanana::beginContactWithAxGameWall(GB2Node*, GB2Collision*)`.
#define GB2_REGISTER_CONTACT(T, kind, Other)                                 \
    static const bool gb2_registered_##T##_##kind##_##Other =                \
        ::gbox2d::GB2CollisionRegistry::sharedInstance()->registerCollision( \
            #T "::" #kind "ContactWith" #Other,                              \
            new ::gbox2d::GB2ContactCallback<T>(&T::kind##ContactWith##Other))

}  // namespace gbox2d
