// A row of the text formats as it is assembled: plain appends into room that grows when a long
// note needs it and is kept for the next row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

// Copies count characters; an empty text may have no address, which memcpy must not be given.
inline void CopyCharacters(char* to, const char* from, std::size_t count) {
    if (count != 0)
        std::memcpy(to, from, count);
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
