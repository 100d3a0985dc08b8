#include "export/ZipPackage.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace xlsx {

namespace {

// Compressed bytes are gathered to this size before they are kept: fewer, larger calls.
constexpr std::size_t kChunk = kDeflateChunk;

// Zip entries without a date of their own carry the format's earliest, 1 January 1980.
zip_fileinfo EntryInfo() {
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    return info;
}

// zlib refused to go on: out of memory is that; anything else is a failure to write the workbook.
[[noreturn]] void CompressionFailed(int status) {
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    throw platform::EInOutError(std::string("compression failed: ") + zError(status), "workbook");
}

} // namespace

struct TDeflatedPart::TStream {
    TStream() {
        // Raw deflate: the zip entry holds the blocks without zlib's own header.
        if (const int status = deflateInit2(&z, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8,
                                            Z_DEFAULT_STRATEGY);
            status != Z_OK)
            CompressionFailed(status);
    }
    ~TStream() { deflateEnd(&z); }
    z_stream z{};
};

TDeflatedPart::TDeflatedPart(std::size_t memoryLimit)
    : memoryLimit_(memoryLimit), stream_(std::make_unique<TStream>()) {
    pending_.reserve(kChunk);
    out_.resize(kChunk);
}

TDeflatedPart::~TDeflatedPart() {
    if (spill_)
        std::fclose(spill_);
}

void TDeflatedPart::Write(std::string_view bytes) {
    if (pending_.empty() && bytes.size() >= kChunk) {
        Deflate(bytes, Z_NO_FLUSH);
        return;
    }
    pending_.append(bytes);
    if (pending_.size() >= kChunk) {
        Deflate(pending_, Z_NO_FLUSH);
        pending_.clear();
    }
}

void TDeflatedPart::Deflate(std::string_view bytes, int flush) {
    crc_ = static_cast<std::uint32_t>(
        crc32_z(crc_, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    size_ += bytes.size();
    z_stream& z = stream_->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    std::size_t left = bytes.size();
    // zlib counts in 32 bits; a long text goes in slices.
    do {
        const auto slice = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        z.avail_in = slice;
        left -= slice;
        const int sliceFlush = left == 0 ? flush : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out_.data());
            z.avail_out = static_cast<uInt>(out_.size());
            // No progress (Z_BUF_ERROR) only means that all input is in and all output out.
            if (const int status = deflate(&z, sliceFlush);
                status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                CompressionFailed(status);
            Keep(std::string_view(out_.data(), out_.size() - z.avail_out));
        } while (z.avail_out == 0 || z.avail_in != 0);
    } while (left != 0);
}

void TDeflatedPart::Keep(std::string_view compressed) {
    if (compressed.empty())
        return;
    if (!spill_ && kept_.size() + compressed.size() <= memoryLimit_) {
        kept_.append(compressed);
        return;
    }
    if (!spill_ && !(spill_ = platform::OpenScratchFile()))
        throw platform::EInOutError(std::strerror(errno), platform::TemporaryFolder());
    if (std::fwrite(compressed.data(), 1, compressed.size(), spill_) != compressed.size())
        throw platform::EInOutError(std::strerror(errno), platform::TemporaryFolder());
    spilled_ += compressed.size();
}

void TDeflatedPart::Finish(std::string_view head, std::string_view tail) {
    pending_.append(tail);
    Deflate(pending_, Z_FINISH);
    pending_ = std::string();
    const std::uint32_t bodyCrc = crc_;
    const std::uint64_t bodySize = size_;

    // The head as a stream of its own that ends on a byte boundary without a last block: the
    // body's blocks follow it as they stand, and refer to nothing before their own start.
    if (!head.empty()) {
        TStream stream;
        z_stream& z = stream.z;
        head_.resize(deflateBound(&z, static_cast<uLong>(head.size())) + 16);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(head.data()));
        z.avail_in = static_cast<uInt>(head.size());
        z.next_out = reinterpret_cast<Bytef*>(head_.data());
        z.avail_out = static_cast<uInt>(head_.size());
        if (const int status = deflate(&z, Z_SYNC_FLUSH); status != Z_OK)
            CompressionFailed(status);
        if (z.avail_in != 0)
            CompressionFailed(Z_BUF_ERROR);
        head_.resize(head_.size() - z.avail_out);
    }
    const auto headCrc = crc32_z(0, reinterpret_cast<const Bytef*>(head.data()), head.size());
    // The CRC of head and body together: the head's, carried across the body's length, with the
    // body's added. zlib's lengths are as wide as a long, 32 bits on some systems; carrying is
    // done in slices (a CRC carried over n bytes and then m is the one carried over n + m).
    uLong crc = headCrc;
    for (std::uint64_t left = bodySize; left > 0;) {
        const std::uint64_t slice = std::min<std::uint64_t>(left, 1u << 30);
        crc = crc32_combine(crc, 0, static_cast<z_off_t>(slice));
        left -= slice;
    }
    crc_ = static_cast<std::uint32_t>(crc ^ bodyCrc);
    size_ = head.size() + bodySize;
    if (spill_ && (std::fflush(spill_) != 0 || std::fseek(spill_, 0, SEEK_SET) != 0))
        throw platform::EInOutError(std::strerror(errno), platform::TemporaryFolder());
}

void TDeflatedPart::ForEachChunk(const std::function<void(std::string_view)>& write) const {
    write(head_);
    write(kept_);
    if (!spill_)
        return;
    std::string buffer(kChunk, '\0');
    std::uint64_t left = spilled_;
    std::rewind(spill_);
    while (left > 0) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunk));
        if (std::fread(buffer.data(), 1, wanted, spill_) != wanted)
            throw platform::EInOutError(std::strerror(errno ? errno : EIO),
                                        platform::TemporaryFolder());
        write(std::string_view(buffer.data(), wanted));
        left -= wanted;
    }
}

TZipPackage::TZipPackage(const std::string& writerName, std::string shownName)
    : shownName_(std::move(shownName)) {
    zip_ = zipOpen64(writerName.c_str(), APPEND_STATUS_CREATE);
    if (!zip_)
        throw platform::EInOutError(std::strerror(errno ? errno : EIO), shownName_);
}

TZipPackage::~TZipPackage() {
    if (zip_)
        zipClose(zip_, nullptr);
}

void TZipPackage::Check(int result) const {
    if (result != ZIP_OK)
        throw platform::EInOutError(result == ZIP_ERRNO && errno ? std::strerror(errno)
                                                                 : "cannot write the zip file",
                                    shownName_);
}

void TZipPackage::Add(const std::string& name, std::string_view bytes) {
    TDeflatedPart part;
    part.Finish({}, bytes);
    Add(name, part);
}

void TZipPackage::Add(const std::string& name, const TDeflatedPart& part) {
    const zip_fileinfo info = EntryInfo();
    // Zip64 fields only where the sizes need them: some readers take them amiss otherwise.
    const int zip64 = std::max(part.Size(), part.CompressedSize()) >= 0xFFFFFFFFu ? 1 : 0;
    Check(zipOpenNewFileInZip4_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, kCompressionLevel, 1, -MAX_WBITS, 8,
                                  Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, zip64));
    part.ForEachChunk([&](std::string_view chunk) {
        while (!chunk.empty()) {
            const auto slice = static_cast<unsigned>(std::min<std::size_t>(chunk.size(), 1u << 30));
            Check(zipWriteInFileInZip(zip_, chunk.data(), slice));
            chunk.remove_prefix(slice);
        }
    });
    Check(zipCloseFileInZipRaw64(zip_, part.Size(), part.Crc()));
}

void TZipPackage::Close() {
    const int result = zipClose(std::exchange(zip_, nullptr), nullptr);
    Check(result);
}

} // namespace xlsx
