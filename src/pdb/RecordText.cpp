#include "pdb/RecordText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

TRecordText::TRecordText(std::string_view bytes) {
    size_ = std::min(bytes.size(), Size);
    if (size_ == 0)
        return;
    std::shared_ptr<char[]> copy(new char[size_]);
    std::memcpy(copy.get(), bytes.data(), size_);
    data_ = copy.get();
    owner_ = std::move(copy);
}

TRecordText::TRecordText(std::shared_ptr<const char[]> owner, const char* data, std::size_t count)
    : owner_(std::move(owner)), data_(data), size_(std::min(count, Size)) {}

namespace {

// The length of the bytes from `from` up to the last non-zero one before `to`, or `from` when they
// are all zero. Records of a sparse file are mostly zeros and those of a dense one end in a few:
// the scan goes back from the end a word at a time.
std::size_t UsedUpTo(const char* data, std::size_t from, std::size_t to) {
    while (to - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data + to - 8, 8);
        if (word != 0)
            break;
        to -= 8;
    }
    while (to > from && data[to - 1] == '\0')
        --to;
    return to;
}

// Whether any of count bytes at data is not zero. From the back: a record's last bytes are mostly
// the end of its last text, while its middle is often a fixed field's zero padding, so the last
// word mostly tells.
bool AnyNonZero(const char* data, std::size_t count) {
    std::size_t at = count;
    for (; at >= 8; at -= 8) {
        std::uint64_t word;
        std::memcpy(&word, data + at - 8, 8);
        if (word != 0)
            return true;
    }
    for (; at > 0; --at)
        if (data[at - 1] != '\0')
            return true;
    return false;
}

} // namespace

TRecordText TRecordText::FromBlock(std::shared_ptr<const char[]> owner, const char* data,
                                   std::size_t count, std::size_t span) {
    count = std::min(count, Size);
    // A view when the bytes up to the last non-zero one reach half the span: a non-zero byte at
    // or past its middle is enough to know.
    const std::size_t half = span - span / 2;
    if (half == 0 || (count >= half && AnyNonZero(data + half - 1, count - (half - 1))))
        return TRecordText(std::move(owner), data, count);
    const std::size_t used = UsedUpTo(data, 0, std::min(count, half));
    TRecordText copy;
    if (used == 0)
        return copy;
    std::shared_ptr<char[]> bytes(new char[used]);
    std::memcpy(bytes.get(), data, used);
    copy.data_ = bytes.get();
    copy.size_ = used;
    copy.owner_ = std::move(bytes);
    return copy;
}

std::string_view TRecordText::Held(std::size_t offset, std::size_t maxCount) const {
    if (offset >= size_)
        return {};
    return std::string_view(data_ + offset, std::min(size_ - offset, maxCount));
}

std::string TRecordText::Slice(std::size_t offset, std::size_t count) const {
    std::string out;
    SliceInto(out, offset, count);
    return out;
}

void TRecordText::SliceInto(std::string& out, std::size_t offset, std::size_t count) const {
    if (offset >= Size) {
        out.clear();
        return;
    }
    count = std::min(count, Size - offset);
    out.assign(Held(offset, count));
    out.resize(count, '\0');
}

std::string TRecordText::ZeroTerminated(std::size_t offset, std::size_t maxCount) const {
    std::string out;
    ZeroTerminatedInto(out, offset, maxCount);
    return out;
}

void TRecordText::ZeroTerminatedInto(std::string& out, std::size_t offset,
                                     std::size_t maxCount) const {
    out.assign(ZeroTerminatedView(offset, maxCount));
}

std::string_view TRecordText::PaddedSlice(std::size_t offset, std::size_t count,
                                          std::string& room) const {
    SliceInto(room, offset, count);
    return room;
}

// Two texts are equal when they read the same at every offset: trailing NULs do not count.
bool TRecordText::operator==(const TRecordText& other) const {
    std::string_view a = Bytes(), b = other.Bytes();
    while (!a.empty() && a.back() == '\0')
        a.remove_suffix(1);
    while (!b.empty() && b.back() == '\0')
        b.remove_suffix(1);
    return a == b;
}
