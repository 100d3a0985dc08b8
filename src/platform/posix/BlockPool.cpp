#include "platform/BlockPool.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The size of the large pages of x86-64 and arm64 systems: a chunk is one, aligned to it.
constexpr std::size_t kChunkSize = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = 4096;

// Whole large pages, aligned to them; null when the system has no memory to map. Where the system
// has no large pages, or gives them to no one, the memory stays in small pages and works the same.
char* MapLargePages(std::size_t size) {
    // A large page more than asked for, so that an aligned stretch lies inside; the rest goes back
    // at once.
    void* mapped = ::mmap(nullptr, size + kChunkSize, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kChunkSize - 1) & ~(kChunkSize - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t end = start + size + kChunkSize; end > aligned + size)
        ::munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(aligned);
}

} // namespace

struct TBlockPool::TChunk {
    char* base = nullptr;

    TChunk() : base(MapLargePages(kChunkSize)) {
        if (!base)
            throw std::bad_alloc();
    }
    ~TChunk() { ::munmap(base, kChunkSize); }
    TChunk(const TChunk&) = delete;
    TChunk& operator=(const TChunk&) = delete;

    // Blocks given back while the chunk lived on, whose pages are not returned yet.
    std::mutex mutex;
    std::vector<std::pair<char*, std::size_t>> given;
};

namespace {

// Chunks with blocks given back. Their pages are returned at the pool's next turn rather than
// at once: a source's image gives all its blocks back together, its chunks then go whole, and
// returning their pages block by block first would only cost time.
std::mutex waitingMutex;
std::list<std::weak_ptr<TBlockPool::TChunk>> waiting;

void ReturnWaitingPages() {
    std::list<std::weak_ptr<TBlockPool::TChunk>> taken;
    {
        const std::lock_guard lock(waitingMutex);
        taken.swap(waiting);
    }
    for (const auto& weak : taken)
        if (const std::shared_ptr<TBlockPool::TChunk> chunk = weak.lock()) {
            const std::lock_guard lock(chunk->mutex);
            for (const auto& [bytes, size] : chunk->given)
                ::madvise(bytes, size, MADV_DONTNEED);
            chunk->given.clear();
        }
}

} // namespace

TBlockPool::~TBlockPool() = default;

std::shared_ptr<char[]> TBlockPool::Allocate(std::size_t size, std::size_t following) {
    // Whole small pages: a block given back returns its own pages and no neighbour's.
    const std::size_t rounded = (size + kSmallPage - 1) & ~(kSmallPage - 1);
    const bool fits = chunk_ && used_ + rounded <= kChunkSize;
    // A chunk's large pages are all there once it is touched, used or not: a chunk is started
    // only after half a chunk's worth of blocks from the heap has shown that the caller keeps
    // many, and only while a whole chunk's worth is still to come.
    if (rounded == 0 || rounded > kChunkSize / 2 ||
        (!fits && (following < kChunkSize || served_ < kChunkSize / 2))) {
        served_ += size;
        return AllocateBuffer(size);
    }
    if (!fits) {
        ReturnWaitingPages();
        chunk_ = std::make_shared<TChunk>();
        used_ = 0;
    }
    char* block = chunk_->base + used_;
    used_ += rounded;
    // The block keeps its chunk. Given back while the chunk lives on for other blocks, its pages
    // are returned at the pool's next turn, so that one block still shown never keeps a whole
    // chunk's memory.
    return std::shared_ptr<char[]>(block, [chunk = chunk_, rounded](char* bytes) mutable {
        if (chunk.use_count() > 1) {
            bool first = false;
            {
                const std::lock_guard lock(chunk->mutex);
                first = chunk->given.empty();
                chunk->given.emplace_back(bytes, rounded);
            }
            if (first) {
                const std::lock_guard lock(waitingMutex);
                waiting.push_back(chunk);
            }
        }
        chunk.reset();
    });
}

void TBlockPool::Release() {
    ReturnWaitingPages();
    chunk_.reset();
    used_ = 0;
    served_ = 0;
}

namespace {

// The region of the buffers, one chunk made at the first buffer asked for once large pages are
// on. It stays for the rest of the process: buffers handed out may live as long.
struct TBufferRegion {
    std::mutex mutex;
    bool use = false;
    TBlockPool::TChunk* chunk = nullptr;
    std::size_t used = 0;

    // Null when large pages are off or the region has no room left.
    void* Take(std::size_t size) {
        const std::lock_guard lock(mutex);
        if (!use)
            return nullptr;
        // Aligned as the heap aligns: the region holds elements of any type.
        // Never empty, so that no two buffers share an address.
        constexpr std::size_t kAlign = alignof(std::max_align_t);
        const std::size_t rounded = size == 0 ? kAlign : (size + kAlign - 1) & ~(kAlign - 1);
        if (rounded < size || rounded > kChunkSize - used)
            return nullptr;
        if (!chunk) {
            try {
                chunk = new TBlockPool::TChunk();
            } catch (const std::bad_alloc&) {
                use = false; // the heap then, as without large pages
                return nullptr;
            }
        }
        void* bytes = chunk->base + used;
        used += rounded;
        return bytes;
    }
    bool Holds(const void* bytes) {
        const std::lock_guard lock(mutex);
        const auto* byte = static_cast<const char*>(bytes);
        return chunk && byte >= chunk->base && byte < chunk->base + kChunkSize;
    }
};

TBufferRegion& BufferRegion() {
    static TBufferRegion* region = new TBufferRegion; // never destroyed: buffers may outlive main
    return *region;
}

} // namespace

void UseLargePagesForBuffers(bool use) {
    TBufferRegion& region = BufferRegion();
    const std::lock_guard lock(region.mutex);
    region.use = use;
}

std::shared_ptr<char[]> AllocateBuffer(std::size_t size) {
    if (void* bytes = BufferRegion().Take(size))
        return std::shared_ptr<char[]>(static_cast<char*>(bytes), [](char*) {});
    return std::shared_ptr<char[]>(new char[size == 0 ? 1 : size]);
}

namespace {

// A container of this size or more has large pages of its own, whole ones: a database's image
// holds up to 65,535 record texts, 2 MiB, which fill 512 small pages or one large one.
constexpr std::size_t kLargeBuffer = std::size_t{1} << 20;

std::size_t WholeLargePages(std::size_t bytes) {
    return (bytes + kChunkSize - 1) & ~(kChunkSize - 1);
}

} // namespace

void* AllocateBufferBytes(std::size_t bytes) {
    if (void* taken = BufferRegion().Take(bytes))
        return taken;
    if (bytes >= kLargeBuffer) {
        if (bytes > std::size_t(-1) - 2 * kChunkSize)
            throw std::bad_alloc();
        if (char* mapped = MapLargePages(WholeLargePages(bytes)))
            return mapped;
        throw std::bad_alloc();
    }
    return ::operator new(bytes);
}

void FreeBufferBytes(void* bytes, std::size_t size) noexcept {
    if (BufferRegion().Holds(bytes))
        return;
    if (size >= kLargeBuffer)
        ::munmap(bytes, WholeLargePages(size));
    else
        ::operator delete(bytes);
}

} // namespace platform
