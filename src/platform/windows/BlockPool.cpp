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

} // namespace platform
