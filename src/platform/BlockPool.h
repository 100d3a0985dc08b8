// Memory for read blocks that outlive their walk. A source loaded into a window keeps views of
// its records' bytes, so every block read stays; filling fresh memory a small page at a time
// costs the first load more than the load itself. The pool carves such blocks out of chunks that
// the system may back with large pages, where a few faults fill them.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace platform {

class TBlockPool {
public:
    TBlockPool() = default;
    ~TBlockPool();
    TBlockPool(const TBlockPool&) = delete;
    TBlockPool& operator=(const TBlockPool&) = delete;

    // A block of size bytes, uninitialised. It stays valid while a copy of the pointer lives,
    // whatever becomes of the pool; its memory goes back to the system once no copy is left.
    // following: how many bytes the caller may still ask for, this block's included; a new
    // chunk is started only for a whole chunk's worth. The first blocks come from the heap.
    std::shared_ptr<char[]> Allocate(std::size_t size, std::size_t following);

    // Gives up the chunk blocks are carved from and starts over with the heap; blocks handed
    // out stay valid. The pages of blocks given back while their chunks live on return to the
    // system here and whenever a chunk is started.
    void Release();

    struct TChunk;

private:
    std::shared_ptr<TChunk> chunk_;
    std::size_t used_ = 0;
    std::size_t served_ = 0; // bytes of blocks from the heap since the last Release
};

// Buffers a reader or writer keeps while it works: a database's record list, the read windows, an
// output file's buffer. They come from the heap unless the process asked for large pages: then
// from one region the system may back with them, as long as the region has room, and from the heap
// past that. The region's room is not used again when a buffer is given back; it holds the few
// buffers of a short run. Each small page of fresh memory costs its first touch a trap into the
// system, which on a virtual machine can cost more than reading the page's worth of a file: a
// conversion that starts, fills a few hundred such pages and ends spends much of its time there.
void UseLargePagesForBuffers(bool use);
// Uninitialised, valid while a copy of the pointer lives.
std::shared_ptr<char[]> AllocateBuffer(std::size_t size);
void* AllocateBufferBytes(std::size_t bytes);
void FreeBufferBytes(void* bytes, std::size_t size) noexcept;

// AllocateBuffer's memory for a container's elements; past the region, a container of 1 MiB or
// more has whole large pages of its own (a database image's record texts: one instead of 512 small
// ones), smaller ones come from the heap.
template <class T> struct TBufferAllocator {
    using value_type = T;
    TBufferAllocator() = default;
    template <class U> TBufferAllocator(const TBufferAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateBufferBytes(count * sizeof(T)));
    }
    void deallocate(T* elements, std::size_t count) noexcept {
        FreeBufferBytes(elements, count * sizeof(T));
    }
    template <class U> bool operator==(const TBufferAllocator<U>&) const noexcept { return true; }
};

} // namespace platform
