// Helpers of the decoder tests: every getter's result of one record as a name-to-text map, so
// two decoders (or a decoder and a table row) can be compared field by field.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace decodertest {

using TSnapshot = std::map<std::string, std::string>;

inline std::string YesNo(bool flag) { return flag ? "true" : "false"; }

inline void ExpectFields(const TSnapshot& actual, const TSnapshot& expected) {
    for (const auto& [name, value] : expected) {
        auto found = actual.find(name);
        ASSERT_NE(found, actual.end()) << name;
        EXPECT_EQ(found->second, value) << name;
    }
}

inline std::string Bytes(std::size_t count, char value) { return std::string(count, value); }

} // namespace decodertest
