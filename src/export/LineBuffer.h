// A row of the text formats as it is assembled: plain appends into room that grows when a long
// note needs it and is kept for the next row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

// Copies count characters. Most cells are short: up to 16 characters go by two overlapping word
// copies instead of a call.
inline void CopyCharacters(char* to, const char* from, std::size_t count) {
    if (count > 16) {
        std::memcpy(to, from, count);
    } else if (count >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    } else if (count >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            to[i] = from[i];
    }
}

class TLineBuffer {
public:
    void Clear() { size_ = 0; }
    void Append(char c) {
        Reserve(1);
        data_[size_++] = c;
    }
    void Append(std::string_view text) {
        Reserve(text.size());
        CopyCharacters(data_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }
    // Room for count more characters, to be filled through End and taken with Grew.
    char* End(std::size_t count) {
        Reserve(count);
        return data_.get() + size_;
    }
    void Grew(std::size_t count) { size_ += count; }
    std::string_view View() const { return {data_.get(), size_}; }
    std::size_t Size() const { return size_; }

private:
    void Reserve(std::size_t extra) {
        if (size_ + extra <= capacity_)
            return;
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
