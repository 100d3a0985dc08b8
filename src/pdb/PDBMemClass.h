// A database held in memory as record texts with their lengths, writable back to a file in the
// layout of a project database.
#pragma once

#include "pdb/RecordText.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TPDBMemClass {
public:
    static constexpr std::size_t HeaderSize = 78;

    void Clear();
    void AddRecord(TRecordText text, std::int64_t length);
    // Room for count records at once: a list grown a record at a time touches every page of
    // each larger copy anew.
    void Reserve(int count);
    // Records count from 1; past the last record the text is empty (reads as NUL).
    TRecordText GetRecord(int index) const;
    std::int64_t GetRecordLength(int index) const;
    int GetRecordCount() const { return static_cast<int>(texts_.size()); }

    void SetCreationDate(std::uint32_t value);
    void SetModificationDate(std::uint32_t value);
    void SetBackupDate(std::uint32_t value);
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    const std::string& GetFileName() const { return fileName_; }
    bool IsChanged() const { return changed_; }

    std::string BuildHeader();
    std::string BuildRecordEntry(int index) const;
    // Raises EInOutError when the file cannot be created or written.
    void WriteBack();

private:
    static std::string EntryBytes(std::int64_t start);

    std::array<char, 32> name_{};
    std::array<char, 2> attributes_{};
    std::array<char, 2> version_{};
    std::array<char, 4> creationDate_{};
    std::array<char, 4> modificationDate_{};
    std::array<char, 4> backupDate_{};
    std::array<char, 4> modificationNumber_{};
    std::array<char, 4> appInfoOffset_{};
    std::array<char, 4> sortInfoOffset_{};
    std::array<char, 4> type_{};
    std::array<char, 4> creator_{};
    std::array<char, 4> uniqueIdSeed_{};
    std::array<char, 4> nextRecordListId_{};
    std::array<char, 2> numberOfRecords_{};
    std::vector<TRecordText> texts_;
    std::vector<std::int64_t> lengths_;
    std::string fileName_;
    bool changed_ = false;
};
