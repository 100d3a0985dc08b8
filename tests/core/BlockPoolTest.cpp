#include "platform/BlockPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

void Fill(char* block, std::size_t size, int seed) {
    for (std::size_t i = 0; i < size; i += 997)
        block[i] = static_cast<char>(seed * 31 + static_cast<int>(i % 251));
}

bool Holds(const char* block, std::size_t size, int seed) {
    for (std::size_t i = 0; i < size; i += 997)
        if (block[i] != static_cast<char>(seed * 31 + static_cast<int>(i % 251)))
            return false;
    return true;
}

// Enough blocks for the heap's share and several chunks: every block keeps its bytes while it is
// held, whatever becomes of its neighbours in the same chunk, of the pool and of its chunk.
TEST(BlockPool, BlocksKeepTheirBytesWhateverBecomesOfTheirNeighboursAndThePool) {
    std::vector<std::shared_ptr<char[]>> blocks;
    {
        platform::TBlockPool pool;
        for (int k = 0; k < 120; ++k) {
            // A last block larger than half a chunk, and blocks not a whole number of pages.
            const std::size_t size = k == 119 ? 3 * 1024 * 1024 : kBlock - (k % 3) * 1000;
            blocks.push_back(pool.Allocate(size, (120 - k) * kBlock));
            ASSERT_NE(blocks.back(), nullptr);
            Fill(blocks.back().get(), size, k);
        }
        // Blocks given back in the middle of chunks that live on for the others.
        for (int k = 0; k < 119; k += 2)
            blocks[static_cast<std::size_t>(k)].reset();
        pool.Release();
        blocks.push_back(pool.Allocate(kBlock, 0));
        Fill(blocks.back().get(), kBlock, 120);
    }
    for (std::size_t k = 1; k < blocks.size(); k += 2) {
        const std::size_t size = k == 119 ? 3 * 1024 * 1024 : kBlock - (k % 3) * 1000;
        EXPECT_TRUE(Holds(blocks[k].get(), size, static_cast<int>(k))) << k;
    }
    EXPECT_TRUE(Holds(blocks.back().get(), kBlock, 120));
}

} // namespace
