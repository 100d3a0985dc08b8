#include "platform/ByteScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every length around the word and vector sizes, the byte in every place or nowhere, and look-alikes that
// differ in one bit or in the high bit around it.
TEST(ByteScan, FindsTheFirstByteInEveryPlace) {
    for (const char wanted : {'\0', '\n'}) {
        for (std::size_t size = 0; size <= 40; ++size) {
            std::string text(size, 'x');
            for (std::size_t i = 0; i < size; ++i)
                text[i] = static_cast<char>(i % 2 ? wanted ^ 0x80 : wanted ^ 0x01);
            EXPECT_EQ(platform::FindByte(text.data(), size, wanted), size) << size;
            for (std::size_t at = 0; at < size; ++at) {
                std::string with = text;
                with[at] = wanted;
                if (at + 3 < size)
                    with[at + 3] = wanted; // a later one does not count
                EXPECT_EQ(platform::FindByte(with.data(), size, wanted), at)
                    << "size " << size << " at " << at;
            }
        }
    }
}

} // namespace
