// One database record as every reader hands it out: the record's own bytes, reading as NUL from
// their end up to the last offset of a record text. A record text is a view: copies share the
// bytes, which live as long as any record text shows them. The reader's walk hands out views of
// the block it read where the record fills enough of it, and copies where a record kept for long
// would keep a mostly empty block alive.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class TRecordText {
public:
    // Offsets 0 to 9999 are readable; a record's bytes beyond that are never kept.
    static constexpr std::size_t Size = 10000;

    TRecordText() = default;
    // Copies of the bytes.
    explicit TRecordText(std::string_view bytes);
    TRecordText(const char* data, std::size_t count)
        : TRecordText(std::string_view(data, count)) {}
    // A view of count bytes at data inside a block that owner keeps alive.
    TRecordText(std::shared_ptr<const char[]> owner, const char* data, std::size_t count);
    // The record of count bytes at data inside owner's block, where the record stands for span
    // bytes of the block (up to the next record or the block's end): a view when its bytes up to
    // the last non-zero one fill at least half of the span, else a copy of those bytes alone.
    // Either reads the same at every offset.
    static TRecordText FromBlock(std::shared_ptr<const char[]> owner, const char* data,
                                 std::size_t count, std::size_t span);

    // The byte at offset, NUL past the record's own bytes.
    char operator[](std::size_t offset) const { return offset < size_ ? data_[offset] : '\0'; }
    unsigned char Byte(std::size_t offset) const {
        return static_cast<unsigned char>((*this)[offset]);
    }

    // A record text that begins with NUL ends every walk over a database.
    bool StartsWithNul() const { return (*this)[0] == '\0'; }

    // Exactly count characters from offset (NULs included), clipped at offset 9999.
    std::string Slice(std::size_t offset, std::size_t count) const;
    // The characters from offset up to the first NUL, at most maxCount of them.
    std::string ZeroTerminated(std::size_t offset, std::size_t maxCount = Size) const;
    // The same into a text whose room is reused, for decoders that read one record after another.
    void SliceInto(std::string& out, std::size_t offset, std::size_t count) const;
    void ZeroTerminatedInto(std::string& out, std::size_t offset,
                            std::size_t maxCount = Size) const;
    // The same as views, for decoders that hand out what they read without copying it: Slice's
    // characters are the held bytes where these reach that far, else a copy made in room (only a
    // record shorter than the field needs one); ZeroTerminated's are always the held bytes.
    std::string_view SliceView(std::size_t offset, std::size_t count, std::string& room) const {
        if (offset < size_ && count <= size_ - offset)
            return {data_ + offset, count};
        return PaddedSlice(offset, count, room);
    }
    // Inline: decoders ask for their texts' ends field by field, record after record.
    std::string_view ZeroTerminatedView(std::size_t offset, std::size_t maxCount = Size) const {
        if (offset >= size_)
            return {};
        const std::size_t held = size_ - offset < maxCount ? size_ - offset : maxCount;
        const auto* nul = static_cast<const char*>(std::memchr(data_ + offset, '\0', held));
        return {data_ + offset, nul ? static_cast<std::size_t>(nul - (data_ + offset)) : held};
    }

    // The bytes actually held (the record's own bytes, at most Size of them).
    std::string_view Bytes() const { return {data_, size_}; }
    std::size_t HeldLength() const { return size_; }

    bool operator==(const TRecordText& other) const;

private:
    std::string_view Held(std::size_t offset, std::size_t maxCount) const;
    std::string_view PaddedSlice(std::size_t offset, std::size_t count, std::string& room) const;

    std::shared_ptr<const char[]> owner_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};
