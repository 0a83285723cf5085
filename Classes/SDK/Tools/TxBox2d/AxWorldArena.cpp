#include "SDK/Tools/TxBox2d/AxWorldArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_settings.h>

#include "engine/base/log.h"

namespace {

constexpr std::size_t kAlign = 16;
constexpr std::uint32_t kMagic = 0x41524e41;
constexpr std::uint32_t kInUse = 0x55534544;
constexpr std::uint32_t kFree = 0x46524545;
// Offsets are 32-bit words inside the block.
constexpr std::size_t kMaxReserve = 0xFFFF0000u;

std::size_t roundUp(std::size_t n) {
    return (n + kAlign - 1) & ~(kAlign - 1);
}

AxWorldArena* g_bound = nullptr;
AxWorldArena* g_live = nullptr;  // every live arena, linked through m_pNextLive
std::uint64_t g_nextId = 1;

// Arenas released while someone still had blocks in them: the memory is kept for good, and frees
// into it are dropped instead of reaching free(), which never gave it.
struct Range {
    const std::byte* begin;
    const std::byte* end;
};
constexpr int kMaxRetired = 16;
Range g_retired[kMaxRetired];
int g_retiredCount = 0;

}  // namespace

struct AxWorldArena::Header {
    std::uint32_t magic;
    std::uint32_t top;         // offset past the last block: the used part
    std::uint32_t last;        // offset of the last block (0: none); always a block in use
    std::uint32_t liveBlocks;  // blocks in use
};

// Blocks tile the block from the header to top; no two free blocks are neighbours.
struct AxWorldArena::BlockHead {
    std::uint32_t size;      // bytes of the block, this head included
    std::uint32_t prevSize;  // of the block before it (0 for the first), to merge free neighbours
    std::uint32_t state;     // kInUse or kFree
    std::uint32_t unused;
};

AxWorldArena::AxWorldArena(std::size_t reserveBytes) {
    static_assert(sizeof(Header) == kAlign && sizeof(BlockHead) == kAlign, "payloads stay 16-aligned");
    m_nReserve = std::clamp(roundUp(reserveBytes), 4 * kAlign, kMaxReserve);
    // Left uninitialised: the pages are only touched as blocks are handed out.
    m_pStorage.reset(new std::byte[m_nReserve + kAlign]);
    const auto raw = reinterpret_cast<std::uintptr_t>(m_pStorage.get());
    m_pBase = m_pStorage.get() + (roundUp(raw) - raw);
    header() = Header{kMagic, static_cast<std::uint32_t>(sizeof(Header)), 0, 0};
    m_nId = g_nextId++;
    m_pNextLive = g_live;
    g_live = this;
}

AxWorldArena::~AxWorldArena() {
    unbind();
    for (AxWorldArena** link = &g_live; *link; link = &(*link)->m_pNextLive) {
        if (*link != this) continue;
        *link = m_pNextLive;
        break;
    }
    const Header& h = header();
    if (h.liveBlocks == 0) return;
    engine::logWarning("world arena: released with %u blocks (%u bytes) still in use; its memory is kept",
                       h.liveBlocks, h.top);
    if (g_retiredCount < kMaxRetired) g_retired[g_retiredCount++] = {m_pBase, m_pBase + m_nReserve};
    (void)m_pStorage.release();
}

AxWorldArena::Header& AxWorldArena::header() const {
    return *reinterpret_cast<Header*>(m_pBase);
}

AxWorldArena::BlockHead* AxWorldArena::blockAt(std::uint32_t offset) const {
    return reinterpret_cast<BlockHead*>(m_pBase + offset);
}

std::uint32_t AxWorldArena::offsetOf(const BlockHead* block) const {
    return static_cast<std::uint32_t>(reinterpret_cast<const std::byte*>(block) - m_pBase);
}

void AxWorldArena::bind() {
    if (g_bound == this) return;
    unbind();  // out of the waiting line if it was in it
    m_pWaiting = g_bound;
    g_bound = this;
}

void AxWorldArena::unbind() {
    if (g_bound == this) {
        g_bound = m_pWaiting;
    } else {
        for (AxWorldArena* a = g_bound; a; a = a->m_pWaiting) {
            if (a->m_pWaiting != this) continue;
            a->m_pWaiting = m_pWaiting;
            break;
        }
    }
    m_pWaiting = nullptr;
}

bool AxWorldArena::isBound() const {
    return g_bound == this;
}

AxWorldArena::Unbound::Unbound() : m_pWasBound(g_bound) {
    g_bound = nullptr;
}

AxWorldArena::Unbound::~Unbound() {
    // The arena may have gone meanwhile.
    g_bound = nullptr;
    for (AxWorldArena* a = g_live; a; a = a->m_pNextLive)
        if (a == m_pWasBound) g_bound = a;
}

void* AxWorldArena::allocate(std::size_t size) {
    if (size > m_nReserve) return nullptr;
    const std::size_t need = roundUp(std::max<std::size_t>(size, 1)) + sizeof(BlockHead);
    Header& h = header();
    BlockHead* block = nullptr;
    // First fit among the free blocks (a world holds a few dozen blocks, and after its first ticks
    // Box2D rarely asks for more: its own pools serve the bodies and contacts).
    for (std::uint32_t at = sizeof(Header); at < h.top; at += blockAt(at)->size) {
        BlockHead* b = blockAt(at);
        if (b->state != kFree || b->size < need) continue;
        if (b->size - need >= 2 * kAlign) {
            const std::uint32_t restAt = at + static_cast<std::uint32_t>(need);
            BlockHead* rest = blockAt(restAt);
            *rest = BlockHead{b->size - static_cast<std::uint32_t>(need), static_cast<std::uint32_t>(need),
                              kFree, 0};
            blockAt(restAt + rest->size)->prevSize = rest->size;  // a free block is never the last
            b->size = static_cast<std::uint32_t>(need);
        }
        block = b;
        break;
    }
    if (!block) {
        if (need > m_nReserve - h.top) return nullptr;
        block = blockAt(h.top);
        *block = BlockHead{static_cast<std::uint32_t>(need), h.last ? blockAt(h.last)->size : 0u, kInUse, 0};
        h.last = h.top;
        h.top += static_cast<std::uint32_t>(need);
    }
    block->state = kInUse;
    if (h.liveBlocks++ == 0) {
        // A new world: snapshots of an earlier one no longer apply.
        m_nId = g_nextId++;
        m_bSaveable = true;
    }
    // Zeroed, so what a fresh block holds never depends on what the memory held before a restore.
    std::byte* payload = reinterpret_cast<std::byte*>(block + 1);
    std::memset(payload, 0, block->size - sizeof(BlockHead));
    return payload;
}

void AxWorldArena::deallocate(void* p) {
    const Header& h = header();
    const auto* at = static_cast<const std::byte*>(p);
    const std::size_t offset = contains(p) ? static_cast<std::size_t>(at - m_pBase) : 0;
    const bool aligned = offset >= sizeof(Header) + sizeof(BlockHead) && offset % kAlign == 0;
    BlockHead* block = aligned && offset < h.top ? blockAt(static_cast<std::uint32_t>(offset)) - 1 : nullptr;
    if (!block || block->state != kInUse) {
        engine::logWarning("world arena: free of %p refused (no block in use there)", p);
        return;
    }
    freeBlock(block);
}

void AxWorldArena::freeBlock(BlockHead* block) {
    Header& h = header();
    block->state = kFree;
    --h.liveBlocks;
    std::uint32_t at = offsetOf(block);
    if (at + block->size < h.top) {
        const BlockHead* next = blockAt(at + block->size);
        if (next->state == kFree) block->size += next->size;
    }
    if (block->prevSize) {
        BlockHead* prev = blockAt(at - block->prevSize);
        if (prev->state == kFree) {
            prev->size += block->size;
            block = prev;
            at = offsetOf(prev);
        }
    }
    if (at + block->size == h.top) {
        // The last block goes back to the top; the one before it is in use (or there is none).
        h.top = at;
        h.last = block->prevSize ? at - block->prevSize : 0;
    } else {
        blockAt(at + block->size)->prevSize = block->size;
    }
}

bool AxWorldArena::contains(const void* p) const {
    const auto* at = static_cast<const std::byte*>(p);
    return at >= m_pBase && at < m_pBase + m_nReserve;
}

AxWorldArena* AxWorldArena::owner(const void* p) {
    for (AxWorldArena* a = g_live; a; a = a->m_pNextLive)
        if (a->contains(p)) return a;
    return nullptr;
}

void AxWorldArena::overflowed(std::size_t size) {
    if (m_bSaveable)
        engine::logWarning(
            "world arena: full (%u of %zu bytes used, %zu more asked); the world goes on in malloc's "
            "memory and can no longer be saved",
            header().top, m_nReserve, size);
    m_bSaveable = false;
}

void* AxWorldArena::allocateForBox2d(std::size_t size) {
    if (AxWorldArena* a = g_bound) {
        if (void* p = a->allocate(size)) return p;
        a->overflowed(size);
    }
    return std::malloc(size);
}

void AxWorldArena::freeForBox2d(void* p) {
    if (!p) return;
    if (AxWorldArena* a = owner(p)) {
        a->deallocate(p);
        return;
    }
    const auto* at = static_cast<const std::byte*>(p);
    for (int i = 0; i < g_retiredCount; ++i)
        if (at >= g_retired[i].begin && at < g_retired[i].end) return;
    std::free(p);
}

bool AxWorldArena::box2dReachesArenas() {
    static const bool reaches = [] {
        AxWorldArena probe(64 << 10);
        probe.bind();
        bool inside = false;
        {
            // The library's own code asks b2Alloc for the pool's chunk.
            b2BlockAllocator pool;
            void* p = pool.Allocate(16);
            inside = probe.contains(p);
            pool.Free(p, 16);
        }
        probe.unbind();
        return inside;
    }();
    return reaches;
}

bool AxWorldArena::saveable() const {
    return m_bSaveable && box2dReachesArenas();
}

std::size_t AxWorldArena::usedBytes() const {
    return header().top;
}

std::size_t AxWorldArena::liveBlocks() const {
    return header().liveBlocks;
}

bool AxWorldArena::save(AxWorldSnapshot& snapshot) const {
    snapshot.m_used = 0;
    if (!m_bSaveable) return false;
    const std::size_t used = header().top;
    if (snapshot.m_bytes.size() < used) snapshot.m_bytes.resize(used);
    std::memcpy(snapshot.m_bytes.data(), m_pBase, used);
    snapshot.m_used = used;
    snapshot.m_arenaId = m_nId;
    return true;
}

bool AxWorldArena::canRestore(const AxWorldSnapshot& snapshot) const {
    return m_bSaveable && !snapshot.empty() && snapshot.m_arenaId == m_nId && snapshot.m_used <= m_nReserve;
}

bool AxWorldArena::restore(const AxWorldSnapshot& snapshot) {
    if (!canRestore(snapshot)) return false;
    std::memcpy(m_pBase, snapshot.m_bytes.data(), snapshot.m_used);
    return true;
}

// Box2D's allocation hooks. The shared library calls them through its symbol table, so these
// definitions in the program replace its own (malloc and free) for every allocation it makes. Weak:
// a static Box2D (the browser build) brings its own, which then win at the link, and no world can
// be saved (box2dReachesArenas says so) instead of the link failing on two definitions.
__attribute__((weak)) void* b2Alloc_Default(int32 size) {
    return AxWorldArena::allocateForBox2d(size > 0 ? static_cast<std::size_t>(size) : 0);
}

__attribute__((weak)) void b2Free_Default(void* mem) {
    AxWorldArena::freeForBox2d(mem);
}
