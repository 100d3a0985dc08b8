// A row of the text formats as it is assembled: plain appends into room that grows when a long
// note needs it and is kept for the next row.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

class TLineBuffer {
public:
    void Clear() { size_ = 0; }
    void Append(char c) {
        Reserve(1);
        data_[size_++] = c;
    }
    void Append(std::string_view text) {
        Reserve(text.size());
        if (!text.empty())
            std::memcpy(data_.get() + size_, text.data(), text.size());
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
