#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class AxWorldArena;

// The used part of an arena at one moment, as bytes. Its buffer is kept between saves, so saving
// into the same snapshot again allocates nothing once it has held a world of that size. Copyable, so
// a ring of them can be kept; a snapshot restores only into the arena (and the world) it came from.
class AxWorldSnapshot {
  public:
    // Bytes held: the arena's used part when it was taken; 0 when empty.
    std::size_t size() const { return m_used; }
    bool empty() const { return m_used == 0; }
    // Empties it (the buffer is kept).
    void clear() { m_used = 0; }

    // Words the arena's owner notes beside the bytes at a save (GB2Engine: every body and what it
    // points to), so that a restore can tell whether the world still has the objects of the snapshot.
    std::vector<std::uintptr_t>& census() { return m_census; }
    const std::vector<std::uintptr_t>& census() const { return m_census; }

  private:
    friend class AxWorldArena;
    std::vector<std::byte> m_bytes;
    std::size_t m_used = 0;
    std::uint64_t m_arenaId = 0;
    std::vector<std::uintptr_t> m_census;
};

// A block of memory reserved once at a fixed address, from which Box2D's allocations are served
// while the arena is bound, so that a whole world (the b2World placed in it too) lies inside one
// range of bytes: copying the used part out and back restores the world exactly, with its contacts,
// warm starting and broad phase, because every pointer of the world points into the same block.
// The allocator's own bookkeeping lives inside the block, so a copy carries it too.
//
// Box2D takes its memory through b2Alloc_Default and b2Free_Default (called through the shared
// library's own symbol table, so the program's definitions in AxWorldArena.cpp are the ones it
// reaches; a build that links a static Box2D keeps the library's own, and then nothing can be saved:
// see box2dReachesArenas). While an arena is bound every b2Alloc is served from it; while none is, from
// malloc as before. b2Free sends each pointer back to whoever gave it, by address: a block of an arena goes
// back to that arena (bound or not), any other pointer to free().
//
// The arena full: an allocation that does not fit is served by malloc instead, one line says so, and
// the arena can no longer be saved or restored (saveable() is false): the world keeps running, it is
// only no longer whole.
//
// What a snapshot does not cover (the contract for whoever restores one):
// - Pointers from inside the world to outside it (a body's or a fixture's user data, the world's
//   listeners and debug draw, a controller's vtable) are copied as they are: the objects they point
//   to must live, at the same address, from the save to the restore.
// - Pointers from outside into the world (a node's body, a controller pointer) stay right only for
//   objects that existed at the save: an object made after the save is gone after the restore (its
//   pointer dangles), and one destroyed after the save is back (whoever was told it was gone is not
//   told again). GB2Engine::restoreWorld refuses a restore across such a change (see there).
// - Everything is one thread's: bind, allocate, save and restore from the main thread only.
class AxWorldArena {
  public:
    static constexpr std::size_t kDefaultReserve = 4u << 20;

    // Reserves `reserveBytes` (rounded up to 16; pages are only touched as they are used).
    explicit AxWorldArena(std::size_t reserveBytes = kDefaultReserve);
    // Unbinds it. Blocks still in use at this point belong to someone who outlived the arena: one
    // line says so and the memory is kept (never reused), so their pointers stay good.
    ~AxWorldArena();
    AxWorldArena(const AxWorldArena&) = delete;
    AxWorldArena& operator=(const AxWorldArena&) = delete;

    // Box2D's allocations come from this arena from now on, until unbind (an arena bound while
    // another is makes that one wait: it is bound again when this one unbinds).
    void bind();
    void unbind();
    bool isBound() const;
    // Box2D's allocations go to malloc while one of these lives (for a world of its own made while
    // an arena is bound: a bench's court beside the match).
    class Unbound {
      public:
        Unbound();
        ~Unbound();
        Unbound(const Unbound&) = delete;
        Unbound& operator=(const Unbound&) = delete;

      private:
        AxWorldArena* m_pWasBound;
    };

    // `size` bytes, 16-aligned and zeroed, from the block; nullptr when they do not fit.
    void* allocate(std::size_t size);
    // A block of this arena back to it (anything else is refused with a line).
    void deallocate(void* p);
    bool contains(const void* p) const;
    // A T built in the block (the world itself, its controllers); nullptr, logged, when full.
    template <class T, class... Args>
    T* make(Args&&... args) {
        void* mem = allocate(sizeof(T));
        return mem ? new (mem) T(std::forward<Args>(args)...) : nullptr;
    }
    // Destroys an object made by make() in whichever arena holds it, or by new anywhere else.
    template <class T>
    static void dispose(T* p) {
        if (!p) return;
        if (AxWorldArena* arena = owner(p)) {
            p->~T();
            arena->deallocate(p);
        } else {
            delete p;
        }
    }
    // For std::unique_ptr<T, AxWorldArena::Disposer>.
    struct Disposer {
        template <class T>
        void operator()(T* p) const {
            dispose(p);
        }
    };
    // The live arena holding `p`, or nullptr.
    static AxWorldArena* owner(const void* p);
    // What Box2D's b2Alloc and b2Free come to: the bound arena (malloc when none is bound or it is
    // full), and back to the arena of the pointer (free() when it is none's).
    static void* allocateForBox2d(std::size_t size);
    static void freeForBox2d(void* p);

    // False once an allocation had to go to malloc (until the arena is empty again), and always when
    // Box2D's allocations do not reach the arenas at all.
    bool saveable() const;
    // Whether Box2D's own allocations come to the bound arena: true where the program's hooks replace
    // the library's (a shared Box2D), false where the library's own are linked (a static one).
    static bool box2dReachesArenas();
    // The used part (the high-water mark of the blocks in use, bookkeeping included).
    std::size_t usedBytes() const;
    std::size_t reservedBytes() const { return m_nReserve; }
    std::size_t liveBlocks() const;

    // Copies the used part into `snapshot`; false (snapshot emptied) when not saveable.
    bool save(AxWorldSnapshot& snapshot) const;
    // Copies it back; false, and nothing touched, when the arena is not saveable or the snapshot was
    // not taken from this arena since it last was empty.
    bool restore(const AxWorldSnapshot& snapshot);
    // Whether restore(snapshot) would take it.
    bool canRestore(const AxWorldSnapshot& snapshot) const;

  private:
    struct Header;
    struct BlockHead;
    Header& header() const;
    BlockHead* blockAt(std::uint32_t offset) const;
    std::uint32_t offsetOf(const BlockHead* block) const;
    void freeBlock(BlockHead* block);
    void overflowed(std::size_t size);

    std::unique_ptr<std::byte[]> m_pStorage;
    std::byte* m_pBase = nullptr;
    std::size_t m_nReserve = 0;
    std::uint64_t m_nId = 0;  // changes whenever the arena comes into use from empty
    bool m_bSaveable = true;
    AxWorldArena* m_pWaiting = nullptr;  // the arena that was bound before this one
    AxWorldArena* m_pNextLive = nullptr;
};
