#include "pdb/PDBClass.h"

#include "platform/Dates.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::int64_t kFirstRecordStartOffset = 78;
constexpr std::int64_t kRecordEntrySize = 8;
// A Palm database counts its records in 16 bits; a header that implies more is damaged, and
// reading it further would only cost memory and time.
constexpr std::int64_t kMaxRecords = 65535;
// A walk reads its first block small, as most walks to count the leading records stop after a
// few; every further block is four times larger, up to this. Larger blocks save reads but cost
// more pages to fault in, each of which costs far more than a read.
constexpr std::size_t kWindowSize = 1 << 16;
constexpr std::size_t kFirstWindowSize = 1 << 14;

// How many of count bytes from start the file of the given size can hold.
std::size_t ClampToFile(std::int64_t start, std::size_t count, std::int64_t fileSize) {
    if (start >= fileSize)
        return 0;
    return static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count),
                                                           fileSize - start));
}

std::uint32_t BigEndian32(const unsigned char* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

// Record starts are signed 32-bit numbers.
std::int64_t RecordStart(const unsigned char* b) {
    return static_cast<std::int32_t>(BigEndian32(b));
}

} // namespace

TPDBClass::TPDBClass() = default;

TPDBClass::~TPDBClass() = default;

void TPDBClass::Forget() {
    recordStarts_.clear();
    fileSize_ = 0;
    recordCount_ = 0;
    firstRecordBeyondEnd_ = 0;
    endsInsideRecord_ = false;
    leadingRecordCount_ = 0;
    loaded_ = false;
    headerRead_ = false;
    file_.reset();
    openedStamp_ = {};
}

TOpenResult TPDBClass::Open(const std::string& fileName) {
    TOpenResult result = TOpenResult::Unreadable;
    openError_.reset();
    try {
        result = ReadList(fileName);
    } catch (const platform::EInOutError& error) {
        // Also a read failing after the open: the list read so far is no list.
        Forget();
        openError_ = error;
    } catch (...) {
        Forget();
        throw;
    }
    if (holdDepth_ == 0)
        file_.reset();
    return result;
}

TOpenResult TPDBClass::ReadList(const std::string& fileName) {
    windowSize_ = 0;
    windowStart_ = windowEnd_ = 0;
    windowValid_ = false;
    Forget();
    if (!platform::FileExists(fileName))
        return TOpenResult::Missing;

    fileName_ = fileName;
    file_ = std::make_unique<platform::TInputFile>(fileName);
    const platform::TInputFile& file = *file_;
    openedStamp_ = file.Stamp();
    walkReadable_ = true; // just opened by its name
    const std::int64_t fileSize = openedStamp_.exists ? openedStamp_.size : file.Size();
    unsigned char first[4];
    if (file.ReadAt(kFirstRecordStartOffset, reinterpret_cast<char*>(first), 4) < 4)
        return TOpenResult::NoRecordList;
    firstRecordStart_ = RecordStart(first);

    // The list runs from the entry after the first up to the first record's data. The end of the
    // file may cut it (the file is damaged then), and however far a damaged first start points,
    // no more entries are read than a database can have.
    const std::int64_t listBegin = kFirstRecordStartOffset + kRecordEntrySize;
    const std::int64_t listEnd = firstRecordStart_ - 4;
    const std::int64_t implied =
        listEnd > listBegin ? (listEnd - listBegin + kRecordEntrySize - 1) / kRecordEntrySize : 0;
    const std::int64_t wanted = std::min(implied, kMaxRecords - 1);
    const std::int64_t inFile =
        fileSize - 4 >= listBegin ? (fileSize - 4 - listBegin) / kRecordEntrySize + 1 : 0;
    std::int64_t count = std::min(wanted, inFile);
    recordStarts_.reserve(static_cast<std::size_t>(count + 1));
    recordStarts_.push_back(static_cast<std::int32_t>(firstRecordStart_));
    // Read in pieces: memory follows what the file holds, not what its header claims.
    constexpr std::int64_t kPiece = 4096;
    std::vector<unsigned char> piece(static_cast<std::size_t>(kPiece * kRecordEntrySize));
    for (std::int64_t done = 0; done < count;) {
        const std::int64_t wantedHere = std::min(kPiece, count - done);
        const std::size_t got =
            file.ReadAt(listBegin + done * kRecordEntrySize, reinterpret_cast<char*>(piece.data()),
                        static_cast<std::size_t>(wantedHere * kRecordEntrySize));
        // The last entry needs only its start, not its attributes.
        const std::int64_t read =
            std::min(wantedHere, (static_cast<std::int64_t>(got) + 4) / kRecordEntrySize);
        for (std::int64_t k = 0; k < read; ++k)
            recordStarts_.push_back(
                static_cast<std::int32_t>(RecordStart(piece.data() + k * kRecordEntrySize)));
        done += read;
        if (read < wantedHere) {
            count = done;
            break;
        }
    }
    recordCount_ = static_cast<int>(recordStarts_.size());
    fileSize_ = fileSize;
    FindCut(count < wanted);

    Walk walk(*this);
    int k = 1;
    for (;; ++k) {
        const TRecordText text = GetRecord(k);
        if (text[0] == '\0' || text[0] == '0')
            break;
    }
    leadingRecordCount_ = k - 1;
    loaded_ = true;
    return TOpenResult::Opened;
}

bool TPDBClass::ChangedSinceOpen() const {
    if (!openedStamp_.exists)
        return false;
    const auto same = [this](const platform::TFileStamp& stamp) {
        return stamp.exists && stamp.device == openedStamp_.device &&
               stamp.inode == openedStamp_.inode && stamp.size == openedStamp_.size &&
               stamp.modifiedNanoseconds == openedStamp_.modifiedNanoseconds;
    };
    return (file_ && !same(file_->Stamp())) || !same(platform::FileStamp(fileName_));
}

bool TPDBClass::NameLeadsToOpenedFile() const {
    if (!openedStamp_.exists)
        return false;
    const platform::TFileStamp named = platform::FileStamp(fileName_);
    return named.exists && named.device == openedStamp_.device && named.inode == openedStamp_.inode;
}

void TPDBClass::ReadHeader() {
    platform::TInputFile file(fileName_);
    unsigned char dates[12];
    unsigned char creator[4];
    if (file.ReadAt(36, reinterpret_cast<char*>(dates), 12) < 12 ||
        file.ReadAt(64, reinterpret_cast<char*>(creator), 4) < 4)
        throw platform::EInOutError("Read beyond end of file", fileName_);
    creationDate_ = BigEndian32(dates);
    modificationDate_ = BigEndian32(dates + 4);
    backupDate_ = BigEndian32(dates + 8);
    creator_.assign(reinterpret_cast<const char*>(creator), 4);
    headerRead_ = true;
}

void TPDBClass::EnsureHeader() {
    if (!headerRead_)
        ReadHeader();
}

void TPDBClass::FindCut(bool listCut) {
    const std::int64_t fileSize = fileSize_;
    // Only a run of starts at or past the end that reaches the last record is a cut: a single
    // start beyond the end with records inside the file after it is a damaged start.
    int first = recordCount_ + 1;
    while (first > 1 && Start(first - 2) >= fileSize)
        --first;
    if (first > recordCount_ && !listCut)
        return;
    firstRecordBeyondEnd_ = first;
    // A record that starts inside the file while the next starts past its end was cut through:
    // decoded from part of its bytes it would only give wrong values.
    if (first >= 2 && first <= recordCount_ &&
        Start(first - 1) > fileSize && Start(first - 2) >= 0) {
        firstRecordBeyondEnd_ = first - 1;
        endsInsideRecord_ = true;
    }
}

std::int64_t TPDBClass::RecordEnd(int index) const {
    // A negative start is damage of that record alone: the record before it runs to the end of
    // the file, as the last record does.
    const std::int64_t next = Start(index);
    return next < 0 ? fileSize_ : next;
}

bool TPDBClass::Place(int index, TPlace& place) const {
    if (index < 1 || index > recordCount_ || IsCutThrough(index))
        return false;
    place.start = Start(index - 1);
    place.next = RecordEnd(index);
    if (place.start < 0 || place.next <= place.start)
        return false;
    place.count = static_cast<std::size_t>(
        std::min<std::int64_t>(place.next - place.start, TRecordText::Size));
    return true;
}

TRecordText TPDBClass::GetRecord(int index) {
    if (const char* bytes = InWindow(index)) {
        const auto span = static_cast<std::size_t>(Start(index) - Start(index - 1));
        return TRecordText::FromBlock(window_, bytes, std::min(span, TRecordText::Size), span);
    }
    TPlace place;
    if (!Place(index, place))
        return {};
    if (walkDepth_ > 0) {
        TWindowPart part;
        if (!FromWindow(place, part))
            return {};
        return TRecordText::FromBlock(window_, part.data, part.held, part.span);
    }
    // A file deleted or moved since Open reads as empty.
    if (!NameLeadsToOpenedFile())
        return {};
    std::optional<platform::TInputFile> byName;
    const platform::TInputFile* file = file_.get();
    if (!file) {
        file = &byName.emplace(fileName_, std::nothrow);
        if (!file->IsOpen())
            return {};
    }
    // Never more than the file held, whatever the record list claims.
    const std::size_t held = ClampToFile(place.start, place.count, fileSize_);
    std::shared_ptr<char[]> bytes(new char[std::max<std::size_t>(held, 1)]);
    const char* data = bytes.get();
    const std::size_t got = file->ReadAt(place.start, bytes.get(), held);
    return TRecordText::FromBlock(std::move(bytes), data, got, got);
}

char TPDBClass::RecordKindElsewhere(int index) {
    if (walkDepth_ == 0)
        return GetRecord(index)[0];
    TPlace place;
    TWindowPart part;
    if (!Place(index, place) || !FromWindow(place, part))
        return '\0';
    return part.data[0];
}

bool TPDBClass::FromWindow(const TPlace& place, TWindowPart& part) {
    if (!walkReadable_)
        return false;
    const std::int64_t start = place.start;
    const std::size_t count = ClampToFile(start, place.count, fileSize_);
    if (count == 0)
        return false;
    const std::int64_t end = start + static_cast<std::int64_t>(count);
    if (!windowValid_ || start < windowStart_ ||
        end > windowStart_ + static_cast<std::int64_t>(windowSize_))
        FillWindow(start, count);
    const std::int64_t windowEnd = windowStart_ + static_cast<std::int64_t>(windowSize_);
    if (start < windowStart_ || start >= windowEnd)
        return false;
    const auto from = static_cast<std::size_t>(start - windowStart_);
    part.data = window_.get() + from;
    part.held = std::min(count, windowSize_ - from);
    // The part of the block the record stands for: up to the next record, or the block's end.
    part.span = static_cast<std::size_t>(std::min(place.next, windowEnd) - start);
    return true;
}

void TPDBClass::FillWindow(std::int64_t start, std::size_t count) {
    const std::size_t wanted = ClampToFile(start, std::max(nextWindowSize_, count), fileSize_);
    nextWindowSize_ = std::min(nextWindowSize_ * 4, kWindowSize);
    // Record texts handed out earlier may still show the block: then it stays theirs and the
    // window reads into the block given up before, once nobody shows that one any more (its
    // pages are already there), else into a new one.
    if (wanted > windowCapacity_ || window_.use_count() > 1) {
        std::swap(window_, spare_);
        std::swap(windowCapacity_, spareCapacity_);
        if (!window_ || wanted > windowCapacity_ || window_.use_count() > 1) {
            // Not zero-filled: every byte handed out was read from the file first.
            // Room for the largest block at once, so that a walk reuses two blocks instead of
            // growing one block after another.
            const std::size_t capacity = std::max(wanted, kWindowSize);
            window_ = std::shared_ptr<char[]>(new char[capacity]);
            windowCapacity_ = capacity;
        }
    }
    windowSize_ = Source()->ReadAt(start, window_.get(), wanted);
    windowStart_ = start;
    windowEnd_ = start + static_cast<std::int64_t>(windowSize_);
    windowValid_ = true;
}

std::int64_t TPDBClass::GetRecordLength(int index) const {
    if (index < 1 || index > recordCount_ || IsCutThrough(index))
        return 0;
    const std::int64_t start = Start(index - 1);
    return start < 0 ? 0 : RecordEnd(index) - start;
}

std::int64_t TPDBClass::GetRecordOffset(int index) const {
    if (index < 1 || index > recordCount_)
        return 0;
    return Start(index - 1);
}

std::int64_t TPDBClass::GetFileSize() const { return platform::FileSize(fileName_); }

std::uint32_t TPDBClass::GetCreationDate() {
    EnsureHeader();
    return creationDate_;
}

std::uint32_t TPDBClass::GetModificationDate() {
    EnsureHeader();
    return modificationDate_;
}

std::uint32_t TPDBClass::GetBackupDate() {
    EnsureHeader();
    return backupDate_;
}

std::string TPDBClass::GetCreationDateText(const std::string& language) {
    return PdbDateText(GetCreationDate(), language);
}

std::string TPDBClass::GetModificationDateText(const std::string& language) {
    return PdbDateText(GetModificationDate(), language);
}

std::string TPDBClass::GetBackupDateText(const std::string& language) {
    return PdbDateText(GetBackupDate(), language);
}

TPDBClass::Hold::Hold(TPDBClass& reader) : reader_(reader) { ++reader_.holdDepth_; }

TPDBClass::Hold::~Hold() {
    if (--reader_.holdDepth_ == 0)
        reader_.file_.reset();
}

TPDBClass::Walk::Walk(TPDBClass& reader) : reader_(reader) {
    // A file deleted or moved since Open reads as empty here too, once per walk. Without a held
    // file the walk opens the name for itself.
    if (reader_.walkDepth_++ != 0)
        return;
    reader_.walkReadable_ = reader_.NameLeadsToOpenedFile();
    if (reader_.walkReadable_ && !reader_.file_) {
        auto file = std::make_unique<platform::TInputFile>(reader_.fileName_, std::nothrow);
        reader_.walkReadable_ = file->IsOpen();
        if (reader_.walkReadable_)
            reader_.walkFile_ = std::move(file);
    }
}

TPDBClass::Walk::~Walk() {
    // The blocks stay for the next walk, unread: every walk reads the file afresh.
    if (--reader_.walkDepth_ == 0) {
        reader_.walkFile_.reset();
        reader_.nextWindowSize_ = kFirstWindowSize;
        reader_.windowSize_ = 0;
        reader_.windowStart_ = reader_.windowEnd_ = 0;
        reader_.windowValid_ = false;
    }
}

std::string TPDBClass::DamageWarning() const {
    if (firstRecordBeyondEnd_ == 0)
        return {};
    const std::string number = std::to_string(firstRecordBeyondEnd_);
    const std::string where = endsInsideRecord_ ? "it ends inside record " + number
                                                : "record " + number + " starts beyond its end";
    return "Warning: the file " + fileName_ + " is damaged: " + where + "; record " + number +
           " and those after it read as empty.";
}

TOpenResult OpenAndReport(TPDBClass& reader, const std::string& fileName,
                          platform::IMessages& messages) {
    const TOpenResult result = reader.Open(fileName);
    if (result == TOpenResult::Missing)
        messages.ShowError("File " + fileName + " does not exist. Please choose another one.");
    else if (result == TOpenResult::Unreadable)
        throw *reader.OpenError();
    return result;
}

std::string PdbTypeAndCreator(const std::string& fileName) {
    const platform::TInputFile file(fileName, std::nothrow);
    if (!file.IsOpen())
        return {};
    char bytes[8];
    try {
        if (file.ReadAt(60, bytes, sizeof bytes) < sizeof bytes)
            return {};
    } catch (const platform::EInOutError&) {
        return {};
    }
    return std::string(bytes, sizeof bytes);
}

std::string PdbDateText(std::uint32_t seconds, const std::string& language) {
    static const std::int64_t epoch = platform::DayNumber(platform::EncodeDate(1904, 1, 1));
    const platform::TDate day = platform::DateFromDayNumber(epoch + seconds / 86400);
    return platform::FormatDate(language == "German" ? "dd/mm/yyyy" : "mm/dd/yyyy", day);
}
