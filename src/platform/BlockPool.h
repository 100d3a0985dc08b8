// Memory for read blocks that outlive their walk. A source loaded into a window keeps views of
// its records' bytes, so every block read stays; filling fresh memory a small page at a time
// costs the first load more than the load itself. The pool carves such blocks out of chunks that
// the system may back with large pages, where a few faults fill them.
#pragma once

#include <cstddef>
#include <memory>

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

} // namespace platform
