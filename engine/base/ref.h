#pragma once

#include <atomic>
#include <utility>

namespace engine {

// Intrusive reference count. An object starts with a count of 1 owned by its creator;
// `autorelease` hands that count to the release pool, which drops it after the frame.
// Objects made by static `create` functions come back autoreleased: retain what you keep.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one count and deletes the object when none are left.
    void release();
    // Queues one release for the end of the current frame; returns this for chaining.
    Ref* autorelease();
    int getReferenceCount() const { return m_refCount.load(std::memory_order_relaxed); }

  protected:
    Ref() = default;

  private:
    friend class NotificationCenter;
    std::atomic<int> m_refCount{1};
    // Set once the object observes a notification, so its destruction unhooks it.
    bool m_observing = false;
};

// Holds one count on an engine object for as long as it lives (for owners that are not nodes).
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) {
        if (m_p) m_p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    void reset() {
        if (m_p) std::exchange(m_p, nullptr)->release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

  private:
    T* m_p = nullptr;
};

// Makes an object of an engine type the usual way: construct, run `init(args...)`, autorelease.
// A failed init deletes the object and gives nullptr.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine
