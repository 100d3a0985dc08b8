// The zip package that holds the parts of an Office Open XML file. A worksheet's rows are deflated
// as they come, in segments of their own, each on a thread of its own while the next rows are
// built: a segment refers to nothing before its own start and ends on a byte boundary, so the
// segments' blocks follow each other as one deflate stream. The part's head, which names the
// column widths found in those rows, is known only at the end: it is one more such segment, put
// in front. Memory stays small: a part's compressed bytes move to a scratch file once they outgrow
// a few megabytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xlsx {

// How hard every part is compressed. The fastest level: a worksheet's XML repeats itself so much
// that the slower levels save a quarter of a small file for twice the time.
constexpr int kCompressionLevel = 1;

// Bytes are deflated in segments of about this size. Each costs zlib a fresh start (its first
// 32 KiB find no earlier text to refer to: the benchmark's workbook grew by 0.3 %) and a thread;
// a megabyte is a few milliseconds of work for either core.
constexpr std::size_t kSegment = std::size_t{1} << 20;

// One part's bytes, deflated as they are written. Raises EInOutError naming the folder for
// temporary files when its scratch file cannot be made or written.
class TDeflatedPart {
public:
    // Compressed bytes beyond memoryLimit go to a scratch file.
    explicit TDeflatedPart(std::size_t memoryLimit = std::size_t{4} << 20);
    ~TDeflatedPart();
    TDeflatedPart(const TDeflatedPart&) = delete;
    TDeflatedPart& operator=(const TDeflatedPart&) = delete;

    // Both raise the zlib failure as an EInOutError, here or at a later call.
    void Write(std::string_view bytes);
    // Takes what `bytes` holds without a copy and leaves it empty, with room for a segment.
    void Take(std::string& bytes);
    // Ends the part with tail and puts head in front of everything written. Once.
    void Finish(std::string_view head, std::string_view tail);

    // After Finish: the part's length and CRC-32 before compression.
    std::uint64_t Size() const { return size_; }
    std::uint32_t Crc() const { return crc_; }
    std::uint64_t CompressedSize() const { return head_.size() + kept_.size() + spilled_; }
    // After Finish: hands out the compressed bytes in order.
    void ForEachChunk(const std::function<void(std::string_view)>& write) const;

private:
    struct TSegment;
    void Deflate(std::string bytes);
    void KeepOldest();
    void Keep(TSegment& segment);
    void Keep(std::string_view compressed);
    std::string Spare();
    std::size_t memoryLimit_;
    std::string pending_;
    // Segments being deflated, oldest first, and emptied buffers for the next ones.
    std::deque<std::unique_ptr<TSegment>> running_;
    std::vector<std::string> spares_;
    std::string head_;
    std::string kept_;
    std::FILE* spill_ = nullptr;
    std::uint64_t spilled_ = 0;
    std::uint64_t size_ = 0;
    std::uint32_t crc_ = 0;
};

// A zip file written through the name a writer may open (platform/ReplacementFile.h's WriterName).
// Raises EInOutError naming `shownName`.
class TZipPackage {
public:
    TZipPackage(const std::string& writerName, std::string shownName);
    // Closes an unfinished package without a word; what it wrote is dropped with its file.
    ~TZipPackage();
    TZipPackage(const TZipPackage&) = delete;
    TZipPackage& operator=(const TZipPackage&) = delete;

    void Add(const std::string& name, std::string_view bytes);
    void Add(const std::string& name, const TDeflatedPart& part);
    void Close();

private:
    void Check(int result) const;
    std::string shownName_;
    void* zip_ = nullptr;
};

} // namespace xlsx
