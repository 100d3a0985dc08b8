#include "platform/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <utility>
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

// Large pages are a process-wide choice: each test that makes it puts the heap back when it ends.
class LargePageBuffers : public ::testing::Test {
protected:
    void SetUp() override { platform::UseLargePagesForBuffers(true); }
    void TearDown() override { platform::UseLargePagesForBuffers(false); }
};

// More than the region holds, in sizes that are no whole number of pages (and none at all): every
// buffer keeps its bytes, is aligned for any element, and shares no byte with another, in the
// region and past it on the heap alike.
TEST_F(LargePageBuffers, BuffersKeepTheirBytesInTheRegionAndPastIt) {
    const std::size_t sizes[] = {0, 1, 262140, 65536, 4095, 1 << 20, 700000, 65536, 17, 3 << 20};
    std::vector<std::pair<std::shared_ptr<char[]>, std::size_t>> buffers;
    int seed = 0;
    for (const std::size_t size : sizes) {
        buffers.emplace_back(platform::AllocateBuffer(size), size);
        ASSERT_NE(buffers.back().first, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffers.back().first.get()) %
                      alignof(std::max_align_t),
                  0u);
        Fill(buffers.back().first.get(), size, seed++);
    }
    // Given back in the middle: the room stays unused, the others keep their bytes.
    buffers[3].first.reset();
    std::vector<std::pair<const char*, const char*>> spans;
    seed = 0;
    for (const auto& [buffer, size] : buffers) {
        if (buffer) {
            EXPECT_TRUE(Holds(buffer.get(), size, seed)) << "buffer " << seed;
            spans.emplace_back(buffer.get(), buffer.get() + std::max<std::size_t>(size, 1));
        }
        ++seed;
    }
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 1; k < spans.size(); ++k)
        EXPECT_LE(spans[k - 1].second, spans[k].first) << "buffers overlap";
}

// A container on the buffers' memory grows from the region (when large pages are on) through the
// heap into large pages of its own, and gives each back the way it came (the sanitizers see a heap
// block freed as the wrong one, or one of the region's freed at all).
TEST_F(LargePageBuffers, ContainerGrowsFromTheRegionThroughTheHeapIntoLargePages) {
    for (const bool largePages : {true, false}) {
        platform::UseLargePagesForBuffers(largePages);
        std::vector<std::int32_t, platform::TBufferAllocator<std::int32_t>> starts;
        starts.reserve(1000);
        for (std::int32_t k = 0; k < (1 << 20); ++k)
            starts.push_back(k);
        std::vector<std::int32_t, platform::TBufferAllocator<std::int32_t>> copy(starts);
        starts.clear();
        starts.shrink_to_fit();
        ASSERT_EQ(copy.size(), std::size_t{1} << 20) << largePages;
        std::vector<std::int32_t> expected(copy.size());
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), expected.begin())) << largePages;
    }
}

} // namespace
