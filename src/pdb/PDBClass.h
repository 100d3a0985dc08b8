// Reader of one Palm OS database file: header dates, creator and the record list; records are read
// from the file when asked for.
#pragma once

#include "pdb/RecordText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class IMessages;
class TInputFile;
} // namespace platform

class TPDBClass {
public:
    explicit TPDBClass(platform::IMessages& messages);
    ~TPDBClass();
    TPDBClass(const TPDBClass&) = delete;
    TPDBClass& operator=(const TPDBClass&) = delete;

    // Reads the record list; false (after a message) for a missing file, false silently for a file
    // too short to hold the first record start. A file that cannot be opened raises EInOutError.
    bool Open(const std::string& fileName);
    void ReadHeader();

    std::string GetCreator() const { return creator_; }
    // Records count from 1; past the record count the text is all NUL and length and offset are 0.
    TRecordText GetRecord(int index);
    std::int64_t GetRecordLength(int index) const;
    std::int64_t GetRecordOffset(int index) const;
    int GetRecordCount() const { return recordCount_; }
    int GetLeadingRecordCount() const { return leadingRecordCount_; }
    std::int64_t GetFileSize() const;
    const std::string& GetFileName() const { return fileName_; }
    bool IsLoaded() const { return loaded_; }
    // The file was cut short: the first record the end of the file cut off, wholly (its start, or
    // its entry in the record list, lies at or past the end) or through its bytes (it starts
    // inside the file, all later records past its end); 0 for a whole file. The records from
    // there on read as empty.
    int GetFirstRecordBeyondEnd() const { return firstRecordBeyondEnd_; }
    // What the user is told when the file opened last was cut short; empty for a whole file.
    std::string DamageWarning() const;

    std::uint32_t GetCreationDate();
    std::uint32_t GetModificationDate();
    std::uint32_t GetBackupDate();
    std::string GetCreationDateText(const std::string& language);
    std::string GetModificationDateText(const std::string& language);
    std::string GetBackupDateText(const std::string& language);

    // While a walk is active, GetRecord reads the file in large blocks instead of opening it for
    // every record. Every caller that walks the records from 1 upward holds one.
    class Walk {
    public:
        explicit Walk(TPDBClass& reader);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        TPDBClass& reader_;
    };

private:
    void EnsureHeader();
    void FindCut(bool listCut);
    std::int64_t RecordEnd(int index) const;
    bool IsCutThrough(int index) const;
    TRecordText ReadFromWindow(std::int64_t start, std::size_t count, std::int64_t next);

    platform::IMessages& messages_;

    std::uint32_t creationDate_ = 0;
    std::uint32_t modificationDate_ = 0;
    std::uint32_t backupDate_ = 0;
    std::string creator_;
    std::int64_t firstRecordStart_ = 0;
    int recordCount_ = 0;
    int leadingRecordCount_ = 0;
    int firstRecordBeyondEnd_ = 0;
    bool endsInsideRecord_ = false; // the first record cut off starts inside the file
    std::vector<std::int64_t> recordStarts_; // record count + 1 entries: the last is the file size
    bool loaded_ = false;
    bool headerRead_ = false;
    std::string fileName_;

    // Block cache of an active walk.
    int walkDepth_ = 0;
    std::unique_ptr<platform::TInputFile> walkFile_;
    bool walkFileTried_ = false;
    std::shared_ptr<char[]> window_;
    std::size_t windowCapacity_ = 0;
    std::shared_ptr<char[]> spare_;
    std::size_t spareCapacity_ = 0;
    std::size_t nextWindowSize_ = 1 << 14;
    std::size_t windowSize_ = 0; // bytes of the window read from the file
    std::int64_t windowStart_ = 0;
    bool windowValid_ = false;
    std::int64_t walkFileSize_ = 0;
};

// The day a header date names (seconds since 1 January 1904), formatted for the Language:
// "dd/mm/yyyy" for German, "mm/dd/yyyy" otherwise, "/" being the program-wide date separator.
std::string PdbDateText(std::uint32_t seconds, const std::string& language);

