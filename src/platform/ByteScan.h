// Searches of short byte ranges eight or sixteen bytes at a time. Record fields and export cells
// are a few dozen bytes: a library search spends more on getting started than on searching them.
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

// Sixteen bytes as one value of the compiler's vector extension, which it keeps in the machine's
// vector registers (SSE2 on x86-64): a comparison tests all sixteen at once and gives 0xFF in the
// bytes that hold, 0 elsewhere.
using TBytes16 = unsigned char __attribute__((vector_size(16)));

inline TBytes16 Bytes16(const char* at) {
    TBytes16 bytes;
    std::memcpy(&bytes, at, 16);
    return bytes;
}

inline void PutBytes16(char* at, TBytes16 bytes) { std::memcpy(at, &bytes, 16); }

// Where the first byte of a comparison's result that holds stands, or 16.
template <class TMask> std::size_t FirstHeld(TMask mask) {
    static_assert(sizeof(TMask) == 16);
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, 16);
    if (halves[0] != 0)
        return static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
    if (halves[1] != 0)
        return 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
    return 16;
}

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
    if (size < 16) {
        // Two words, the second overlapping the first.
        if (const std::uint64_t found = ZeroBytes(Word(data) ^ pattern))
            return static_cast<std::size_t>(std::countr_zero(found)) / 8;
        if (const std::uint64_t found = ZeroBytes(Word(data + size - 8) ^ pattern))
            return size - 8 + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        return size;
    }
    const unsigned char wanted = static_cast<unsigned char>(c);
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16)
        if (const std::size_t found = FirstHeld(Bytes16(data + at) == wanted); found < 16)
            return at + found;
    // The rest as the last sixteen bytes, which overlap bytes already searched.
    if (at < size)
        if (const std::size_t found = FirstHeld(Bytes16(data + size - 16) == wanted); found < 16)
            return size - 16 + found;
    return size;
}

} // namespace platform
