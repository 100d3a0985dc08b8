// The zip package that holds the parts of an Office Open XML file. A worksheet's rows are deflated
// as they come, while the part's head, which names the column widths found in those rows, is known
// only at the end: the head is deflated on its own and put in front, as the first blocks of the
// same deflate stream. Memory stays small: a part's compressed bytes move to a scratch file once
// they outgrow a few megabytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace xlsx {

// How hard every part is compressed. The fastest level: a worksheet's XML repeats itself so much
// that the slower levels save a quarter of a small file for twice the time.
constexpr int kCompressionLevel = 1;

// A writer that hands a part pieces of at least this size spares it a copy: they go to zlib as
// they are. Smaller pieces are gathered to this size first.
constexpr std::size_t kDeflateChunk = 128 * 1024;

// One part's bytes, deflated as they are written. Raises EInOutError naming the folder for
// temporary files when its scratch file cannot be made or written.
class TDeflatedPart {
public:
    // Compressed bytes beyond memoryLimit go to a scratch file.
    explicit TDeflatedPart(std::size_t memoryLimit = std::size_t{4} << 20);
    ~TDeflatedPart();
    TDeflatedPart(const TDeflatedPart&) = delete;
    TDeflatedPart& operator=(const TDeflatedPart&) = delete;

    // Raises the zlib failure as an EInOutError.
    void Write(std::string_view bytes);
    // Ends the part with tail and puts head in front of everything written. Once.
    void Finish(std::string_view head, std::string_view tail);

    // After Finish: the part's length and CRC-32 before compression.
    std::uint64_t Size() const { return size_; }
    std::uint32_t Crc() const { return crc_; }
    std::uint64_t CompressedSize() const { return head_.size() + kept_.size() + spilled_; }
    // After Finish: hands out the compressed bytes in order.
    void ForEachChunk(const std::function<void(std::string_view)>& write) const;

private:
    struct TStream;
    void Deflate(std::string_view bytes, int flush);
    void Keep(std::string_view compressed);
    std::size_t memoryLimit_;
    std::unique_ptr<TStream> stream_;
    std::string pending_;
    std::string out_;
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
