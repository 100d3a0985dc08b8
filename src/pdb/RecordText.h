// One database record as every reader hands it out: the record's own bytes, reading as NUL from
// their end up to the last offset of a record text. Only the real bytes are held.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TRecordText {
public:
    // Offsets 0 to 9999 are readable; a record's bytes beyond that are never kept.
    static constexpr std::size_t Size = 10000;

    TRecordText() = default;
    explicit TRecordText(std::string bytes);
    TRecordText(const char* data, std::size_t count);

    // The byte at offset, NUL past the record's own bytes.
    char operator[](std::size_t offset) const {
        return offset < bytes_.size() ? bytes_[offset] : '\0';
    }
    unsigned char Byte(std::size_t offset) const {
        return static_cast<unsigned char>((*this)[offset]);
    }

    // A record text that begins with NUL ends every walk over a database.
    bool StartsWithNul() const { return (*this)[0] == '\0'; }

    // Exactly count characters from offset (NULs included), clipped at offset 9999.
    std::string Slice(std::size_t offset, std::size_t count) const;
    // The characters from offset up to the first NUL, at most maxCount of them.
    std::string ZeroTerminated(std::size_t offset, std::size_t maxCount = Size) const;

    // The bytes actually held (the record's own bytes, at most Size of them).
    const std::string& Bytes() const { return bytes_; }
    std::size_t HeldLength() const { return bytes_.size(); }

    bool operator==(const TRecordText& other) const;

private:
    std::string bytes_;
};
