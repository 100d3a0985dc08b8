// Reader of one Palm OS database file: header dates, creator and the record list; records are read
// from the file when asked for.
#pragma once

#include "pdb/RecordText.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class IMessages;
class TInputFile;
} // namespace platform

// What an Open found. Open itself tells nobody and raises nothing for the file it is given: the
// caller decides what the user sees, in the program through OpenAndReport.
enum class TOpenResult {
    Opened,
    Missing,      // no file by that name, or a folder
    NoRecordList, // too short to hold the first record's start
    Unreadable,   // there, but the system refused to open or read it; OpenError says why
};

class TPDBClass {
public:
    TPDBClass();
    ~TPDBClass();
    TPDBClass(const TPDBClass&) = delete;
    TPDBClass& operator=(const TPDBClass&) = delete;

    // Opens the file and reads its record list. Whatever it finds, a failed Open leaves no record
    // (count 0); a missing file keeps the name opened before, any other takes the new name. Each
    // later read opens the file by its name again, unless a Hold keeps the file opened here.
    [[nodiscard]] TOpenResult Open(const std::string& fileName);
    // The system's refusal when the last Open found the file unreadable, else empty.
    const std::optional<platform::EInOutError>& OpenError() const { return openError_; }
    void ReadHeader();
    // Whether the file opened last is no longer what it was at Open: its size or modification
    // time changed (of the held file, and of what the name leads to), or its name now leads to
    // another file or to none. A reader that read from it since may have read a mixture of old and
    // new bytes.
    bool ChangedSinceOpen() const;

    std::string GetCreator() const { return creator_; }
    // Records count from 1; past the record count the text is all NUL and length and offset are 0.
    TRecordText GetRecord(int index);
    // The first byte of GetRecord's text (NUL past the record count), without making the text:
    // what a walk that picks records by their kind looks at first.
    char GetRecordKind(int index) {
        if (const char* bytes = InWindow(index))
            return *bytes;
        return RecordKindElsewhere(index);
    }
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

    // While a Hold lives, the file an Open opens stays open until the next Open, and every read,
    // walks included, reads that file: a conversion's groups all see the database the run opened,
    // whatever becomes of its name. (Held no longer than a run: on some systems an open file
    // cannot be deleted or replaced.)
    class Hold {
    public:
        explicit Hold(TPDBClass& reader);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        TPDBClass& reader_;
    };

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
    // Drops what the last open read.
    void Forget();
    TOpenResult ReadList(const std::string& fileName);
    // The file reads go to: the held one, or the walk's own.
    const platform::TInputFile* Source() const { return file_ ? file_.get() : walkFile_.get(); }
    // Whether the file's name still leads to the file opened.
    bool NameLeadsToOpenedFile() const;
    void EnsureHeader();
    void FindCut(bool listCut);
    std::int64_t RecordEnd(int index) const;
    bool IsCutThrough(int index) const {
        return endsInsideRecord_ && index == firstRecordBeyondEnd_;
    }
    // Where a record's bytes are in the file: from start, count of them (at most a record text's
    // size), the next record (or the end of the file) at next.
    struct TPlace {
        std::int64_t start = 0;
        std::size_t count = 0;
        std::int64_t next = 0;
    };
    // False for a record that reads as all NUL whatever the file holds.
    bool Place(int index, TPlace& place) const;
    // The bytes of a record that the active walk's window holds whole, up to the next record;
    // null for any other record, which then goes the general way. A walk spends its time here.
    const char* InWindow(int index) const {
        if (walkDepth_ == 0 || index < 1 || index > recordCount_)
            return nullptr;
        const std::int64_t start = Start(index - 1);
        const std::int64_t next = Start(index);
        if (start < windowStart_ || next <= start || next > windowEnd_ || IsCutThrough(index))
            return nullptr;
        return window_.get() + (start - windowStart_);
    }
    char RecordKindElsewhere(int index);
    // A record's bytes in the walk's window: held of them at data, standing for span bytes of the
    // block (see TRecordText::FromBlock). False when the file holds none of them.
    struct TWindowPart {
        const char* data = nullptr;
        std::size_t held = 0;
        std::size_t span = 0;
    };
    bool FromWindow(const TPlace& place, TWindowPart& part);
    void FillWindow(std::int64_t start, std::size_t count);

    std::optional<platform::EInOutError> openError_;

    std::uint32_t creationDate_ = 0;
    std::uint32_t modificationDate_ = 0;
    std::uint32_t backupDate_ = 0;
    std::string creator_;
    std::int64_t firstRecordStart_ = 0;
    int recordCount_ = 0;
    int leadingRecordCount_ = 0;
    int firstRecordBeyondEnd_ = 0;
    bool endsInsideRecord_ = false; // the first record cut off starts inside the file
    // Record starts are signed 32-bit numbers: kept as such, the list of a full database takes
    // half the memory. The file size stands after the last record.
    std::vector<std::int32_t> recordStarts_;
    std::int64_t fileSize_ = 0;
    // Start k of the list from 0, the file size at k = record count.
    std::int64_t Start(int k) const {
        return k < recordCount_ ? recordStarts_[static_cast<std::size_t>(k)] : fileSize_;
    }
    bool loaded_ = false;
    bool headerRead_ = false;
    std::string fileName_;
    // The file opened last while held, and its stamp at the open.
    std::unique_ptr<platform::TInputFile> file_;
    platform::TFileStamp openedStamp_;
    int holdDepth_ = 0;
    std::unique_ptr<platform::TInputFile> walkFile_; // a walk's own, when nothing is held

    // Block cache of an active walk.
    int walkDepth_ = 0;
    bool walkReadable_ = false;
    std::shared_ptr<char[]> window_;
    std::size_t windowCapacity_ = 0;
    std::shared_ptr<char[]> spare_;
    std::size_t spareCapacity_ = 0;
    std::size_t nextWindowSize_ = 1 << 14;
    std::size_t windowSize_ = 0; // bytes of the window read from the file
    std::int64_t windowStart_ = 0;
    std::int64_t windowEnd_ = 0; // windowStart_ + windowSize_
    bool windowValid_ = false;
};

// Opens the file as every load and conversion of the program does and tells the user what it
// found: a missing file is an error message, after which the caller goes on without the file; a
// file too short for a record list passes in silence; a file the system refuses raises its
// EInOutError, which ends what the user started. Returns what Open found, never Unreadable.
TOpenResult OpenAndReport(TPDBClass& reader, const std::string& fileName,
                          platform::IMessages& messages);

// The type and the creator of a database file's header (the 8 bytes from offset 60), read without
// taking the file as a database; empty for a file that cannot be read or is too short.
std::string PdbTypeAndCreator(const std::string& fileName);

// The day a header date names (seconds since 1 January 1904), formatted for the Language:
// "dd/mm/yyyy" for German, "mm/dd/yyyy" otherwise, "/" being the program-wide date separator.
std::string PdbDateText(std::uint32_t seconds, const std::string& language);

