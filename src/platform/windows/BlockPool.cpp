#include "platform/BlockPool.h"

namespace platform {

// Large pages need a right Windows users seldom have: blocks come from the heap.
struct TBlockPool::TChunk {};

TBlockPool::~TBlockPool() = default;

std::shared_ptr<char[]> TBlockPool::Allocate(std::size_t size, std::size_t) {
    return std::shared_ptr<char[]>(new char[size == 0 ? 1 : size]);
}

void TBlockPool::Release() {
    chunk_.reset();
    used_ = 0;
}

// Buffers come from the heap for the same reason.
void UseLargePagesForBuffers(bool) {}

std::shared_ptr<char[]> AllocateBuffer(std::size_t size) {
    return std::shared_ptr<char[]>(new char[size == 0 ? 1 : size]);
}

void* AllocateBufferBytes(std::size_t bytes) { return ::operator new(bytes); }

void FreeBufferBytes(void* bytes, std::size_t) noexcept { ::operator delete(bytes); }

} // namespace platform
