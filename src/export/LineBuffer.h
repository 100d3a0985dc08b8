// A row of the text formats as it is assembled: plain appends into room that grows when a long
// note needs it and is kept for the next row.
#pragma once

#include "platform/ByteScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

// Copies count characters. Most cells are short: up to 32 characters go by two overlapping copies
// of a size that fits instead of a call.
inline void CopyCharacters(char* to, const char* from, std::size_t count) {
    const auto overlapping = [to, from, count]<class TPiece>(TPiece) {
        TPiece head, tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + count - sizeof tail, &tail, sizeof tail);
    };
    if (count > 32)
        std::memcpy(to, from, count);
    else if (count >= 16)
        overlapping(platform::bytescan::TBytes16{});
    else if (count >= 8)
        overlapping(std::uint64_t{});
    else if (count >= 4)
        overlapping(std::uint32_t{});
    else if (count >= 2)
        overlapping(std::uint16_t{});
    else if (count == 1)
        *to = *from;
}

class TLineBuffer {
public:
    void Clear() { size_ = 0; }
    void Append(char c) { *End(1) = c, ++size_; }
    void Append(std::string_view text) {
        CopyCharacters(End(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    // Room for count more characters, to be filled through End and taken with Grew.
    char* End(std::size_t count) {
        if (capacity_ - size_ < count)
            Grow(count);
        return data_.get() + size_;
    }
    void Grew(std::size_t count) { size_ += count; }
    std::string_view View() const { return {data_.get(), size_}; }
    std::size_t Size() const { return size_; }

private:
    // Out of the way of the appends, which then need few registers: rows seldom outgrow the room
    // of the rows before them.
    [[gnu::noinline]] void Grow(std::size_t extra) {
        const std::size_t capacity = std::max(2 * capacity_, size_ + extra + 256);
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size_ > 0)
            std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
