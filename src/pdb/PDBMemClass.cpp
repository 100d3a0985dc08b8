/*
 * Holds a database's records as parallel lists of texts and lengths, and writes them out as one
 * file: the header, an 8-byte entry per record, two zero bytes, then each record's bytes. Entry
 * offsets come from the lengths alone, so BuildRecordEntry and WriteBack agree on where each
 * record starts. Dates are set as numbers and kept as big-endian bytes until BuildHeader puts them
 * in place.
 */
#include "pdb/PDBMemClass.h"

#include "platform/FileSystem.h"

#include <cstring>

namespace {

// Most significant byte first: 0x01020304 is stored as the bytes 01 02 03 04.
void StoreBigEndian(std::array<char, 4>& field, std::uint32_t value) {
    field = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
             static_cast<char>(value >> 8), static_cast<char>(value)};
}

// Zero-fills the field, then copies at most N bytes, so a text of N or more bytes leaves no
// terminating NUL.
template <std::size_t N> void SetText(std::array<char, N>& field, const char* text) {
    field.fill('\0');
    std::memcpy(field.data(), text, std::min(N, std::strlen(text)));
}

template <std::size_t N> void Append(std::string& out, const std::array<char, N>& field) {
    out.append(field.data(), N);
}

} // namespace

void TPDBMemClass::Clear() {
    texts_.clear();
    lengths_.clear();
}

void TPDBMemClass::Reserve(int count) {
    if (count <= 0)
        return;
    texts_.reserve(static_cast<std::size_t>(count));
    lengths_.reserve(static_cast<std::size_t>(count));
}

// Texts and lengths grow together, so index k refers to the same record in both.
void TPDBMemClass::AddRecord(TRecordText text, std::int64_t length) {
    texts_.push_back(std::move(text));
    lengths_.push_back(length);
}

TRecordText TPDBMemClass::GetRecord(int index) const {
    if (index < 1 || index > GetRecordCount())
        return {};
    return texts_[index - 1];
}

std::int64_t TPDBMemClass::GetRecordLength(int index) const {
    if (index < 1 || index > GetRecordCount())
        return 0;
    return lengths_[index - 1];
}

void TPDBMemClass::SetCreationDate(std::uint32_t value) { StoreBigEndian(creationDate_, value); }

void TPDBMemClass::SetModificationDate(std::uint32_t value) {
    StoreBigEndian(modificationDate_, value);
}

void TPDBMemClass::SetBackupDate(std::uint32_t value) { StoreBigEndian(backupDate_, value); }

std::string TPDBMemClass::BuildHeader() {
    const int count = GetRecordCount();
    SetText(name_, "KovarinPrDB");
    attributes_ = {0x00, 0x08}; // the backup attribute
    version_ = {0x00, 0x00};
    modificationNumber_.fill('\0');
    appInfoOffset_.fill('\0');
    sortInfoOffset_.fill('\0');
    SetText(type_, "PDat");
    SetText(creator_, "JobT");
    uniqueIdSeed_.fill('\0');
    nextRecordListId_.fill('\0');
    // Two bytes, high byte first: 300 records give the bytes 1 and 44.
    numberOfRecords_ = {static_cast<char>((count / 256) % 256), static_cast<char>(count % 256)};

    std::string header;
    header.reserve(HeaderSize);
    // The fields are appended in header order; their sizes add up to HeaderSize (78).
    Append(header, name_);
    Append(header, attributes_);
    Append(header, version_);
    Append(header, creationDate_);
    Append(header, modificationDate_);
    Append(header, backupDate_);
    Append(header, modificationNumber_);
    Append(header, appInfoOffset_);
    Append(header, sortInfoOffset_);
    Append(header, type_);
    Append(header, creator_);
    Append(header, uniqueIdSeed_);
    Append(header, nextRecordListId_);
    Append(header, numberOfRecords_);
    return header;
}

std::string TPDBMemClass::BuildRecordEntry(int index) const {
    const std::int64_t count = GetRecordCount();
    // Records begin after the header, one 8-byte entry per record and two zero bytes. With records
    // of lengths 10 and 20, record 1 starts at 78 + 16 + 2 = 96 and record 2 at 106.
    std::int64_t start = static_cast<std::int64_t>(HeaderSize) + 8 * count + 2;
    // An index past the last record gets the start a record after the last would have.
    for (int k = 1; k < index && k <= count; ++k)
        start += lengths_[k - 1];
    return EntryBytes(start);
}

std::string TPDBMemClass::EntryBytes(std::int64_t start) {
    std::array<char, 4> address{};
    StoreBigEndian(address, static_cast<std::uint32_t>(start));
    std::string entry(address.data(), 4);
    // The entry's attribute byte, after the 4-byte start.
    entry += '\x40'; // the dirty attribute
    entry.append(3, '\0'); // unique ID 0
    return entry;
}

void TPDBMemClass::WriteBack() {
    platform::TOutputFile file(fileName_);
    file.Write(BuildHeader());
    // Entry starts are a running sum; building each entry from scratch would be quadratic.
    std::int64_t start = static_cast<std::int64_t>(HeaderSize) + 8 * GetRecordCount() + 2;
    for (int k = 1; k <= GetRecordCount(); ++k) {
        file.Write(EntryBytes(start));
        start += lengths_[k - 1];
    }
    // The two zero bytes that the entry starts count after the record list.
    file.Write(std::string_view("\0\0", 2));
    for (int k = 1; k <= GetRecordCount(); ++k) {
        const std::int64_t length = lengths_[k - 1];
        // A record of length 0 or less adds no bytes, matching the sum that placed the next entry.
        if (length <= 0)
            continue;
        const std::string bytes = texts_[k - 1].Slice(0, static_cast<std::size_t>(length));
        file.Write(bytes);
        // Slice stops at offset 9999, so a longer length is made up with NULs to keep later
        // records at their entries' starts.
        if (static_cast<std::int64_t>(bytes.size()) < length)
            file.Write(std::string(static_cast<std::size_t>(length) - bytes.size(), '\0'));
    }
    file.Close();
}
