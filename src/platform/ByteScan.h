// Searches of short byte ranges eight bytes at a time. Record fields and export cells are a few
// dozen bytes: a library search spends more on getting started than on searching them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

namespace bytescan {

// The first matching byte is the lowest of the word's bytes.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

// The high bit of the lowest byte of word that is zero is set, and no bit below it.
inline std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

// The high bit of every byte of word that is zero, and no other bit.
inline std::uint64_t EveryZeroByte(std::uint64_t word) {
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7F;
    return ~(((word & lows) + lows) | word | lows);
}

inline std::uint64_t Word(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

inline void PutWord(char* at, std::uint64_t word) { std::memcpy(at, &word, 8); }

} // namespace bytescan

// Where the first byte c of size bytes at data stands, or size.
inline std::size_t FindByte(const char* data, std::size_t size, char c) {
    using namespace bytescan;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    if (size < 8) {
        for (std::size_t at = 0; at < size; ++at)
            if (data[at] == c)
                return at;
        return size;
    }
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8)
        if (const std::uint64_t found = ZeroBytes(Word(data + at) ^ pattern))
            return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    // The rest as the last word, which overlaps bytes already searched.
    if (at < size)
        if (const std::uint64_t found = ZeroBytes(Word(data + size - 8) ^ pattern))
            return size - 8 + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    return size;
}

} // namespace platform
