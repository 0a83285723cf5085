#include "engine/base/ref.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/core/notification_center.h"

namespace engine {

Ref::~Ref() {
    if (m_observing) NotificationCenter::getInstance()->removeAllObservers(this);
}

void Ref::retain() {
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
    int before = m_refCount.fetch_sub(1, std::memory_order_acq_rel);
    ENGINE_ASSERT(before > 0, "reference count must be greater than 0");
    if (before == 1) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) {
    m_objects.push_back(object);
}

void ReleasePool::drain() {
    // The batch reuses the storage of the last one, so a frame's autoreleases cost no allocation
    // once the pool has grown to them; a drain from inside a release takes a fresh batch.
    std::vector<Ref*> batch = std::move(m_spare);
    batch.clear();
    batch.swap(m_objects);
    for (Ref* obj : batch) obj->release();
    batch.clear();
    if (batch.capacity() > m_spare.capacity()) m_spare = std::move(batch);
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
