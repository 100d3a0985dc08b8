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

// The length of the bytes up to the last non-zero one. A record of a sparse file is mostly
// zeros, so the scan goes a word at a time.
std::size_t UsedLength(const char* data, std::size_t count) {
    while (count >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data + count - 8, 8);
        if (word != 0)
            break;
        count -= 8;
    }
    while (count > 0 && data[count - 1] == '\0')
        --count;
    return count;
}

} // namespace

TRecordText TRecordText::FromBlock(std::shared_ptr<const char[]> owner, const char* data,
                                   std::size_t count, std::size_t span) {
    count = std::min(count, Size);
    const std::size_t used = UsedLength(data, count);
    if (used >= span - span / 2)
        return TRecordText(std::move(owner), data, count);
    TRecordText copy;
    if (used == 0)
        return copy;
    std::shared_ptr<char[]> bytes = std::make_shared_for_overwrite<char[]>(used);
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
    const std::string_view held = Held(offset, std::min(maxCount, Size));
    out.assign(held.substr(0, held.find('\0')));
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
