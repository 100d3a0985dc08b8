#include "pdb/RecordText.h"

#include <algorithm>

TRecordText::TRecordText(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() > Size)
        bytes_.resize(Size);
    bytes_.shrink_to_fit();
}

TRecordText::TRecordText(const char* data, std::size_t count)
    : bytes_(data, std::min(count, Size)) {}

std::string TRecordText::Slice(std::size_t offset, std::size_t count) const {
    if (offset >= Size)
        return {};
    count = std::min(count, Size - offset);
    std::string out(count, '\0');
    if (offset < bytes_.size())
        std::copy_n(bytes_.data() + offset, std::min(count, bytes_.size() - offset), out.data());
    return out;
}

std::string TRecordText::ZeroTerminated(std::size_t offset, std::size_t maxCount) const {
    if (offset >= bytes_.size())
        return {};
    std::size_t end = std::min({bytes_.size(), offset + maxCount, Size});
    std::string_view held(bytes_.data() + offset, end - offset);
    return std::string(held.substr(0, held.find('\0')));
}

// Two texts are equal when they read the same at every offset: trailing NULs do not count.
bool TRecordText::operator==(const TRecordText& other) const {
    std::string_view a(bytes_), b(other.bytes_);
    while (!a.empty() && a.back() == '\0')
        a.remove_suffix(1);
    while (!b.empty() && b.back() == '\0')
        b.remove_suffix(1);
    return a == b;
}
