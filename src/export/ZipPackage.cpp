#include "export/ZipPackage.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace xlsx {

namespace {

// Compressed bytes are handed out of a scratch file in pieces of this size.
constexpr std::size_t kChunk = 128 * 1024;

// Segments being deflated while the next rows are built. Two keep a second core busy while the
// oldest waits to be kept; memory holds the two, the one being gathered and the spares.
constexpr std::size_t kRunning = 2;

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

// A raw deflate stream (the zip entry holds the blocks without zlib's own header).
struct TStream {
    TStream() {
        if (const int status = deflateInit2(&z, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8,
                                            Z_DEFAULT_STRATEGY);
            status != Z_OK)
            CompressionFailed(status);
    }
    ~TStream() { deflateEnd(&z); }
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    z_stream z{};
};

// The CRC of a's bytes followed by b's, b being `length` bytes long. zlib's lengths are as wide
// as a long, 32 bits on some systems: carried in slices (carried over n and then m is the same
// as over n + m).
std::uint32_t CombineCrc(std::uint32_t a, std::uint32_t b, std::uint64_t length) {
    uLong crc = a;
    for (std::uint64_t left = length; left > 0;) {
        const std::uint64_t slice = std::min<std::uint64_t>(left, 1u << 30);
        crc = crc32_combine(crc, 0, static_cast<z_off_t>(slice));
        left -= slice;
    }
    return static_cast<std::uint32_t>(crc ^ b);
}

} // namespace

struct TDeflatedPart::TSegment {
    std::string bytes;
    std::string compressed;
    std::uint32_t crc = 0;
    // The thread deflating the segment, and what stopped it, for the one that keeps it.
    std::thread thread;
    std::exception_ptr failure;

    // Deflates on a thread of its own, or where no thread can be had (the browser build has none,
    // a process may be at its limit) right here.
    void Start() {
        try {
            thread = std::thread([this] {
                try {
                    Deflate(Z_SYNC_FLUSH);
                } catch (...) {
                    failure = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            Deflate(Z_SYNC_FLUSH);
        }
    }

    // Waits for the thread; raises what stopped it.
    void Join() {
        if (thread.joinable())
            thread.join();
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
    }

    // Deflates the bytes on their own: nothing refers to an earlier segment. Z_SYNC_FLUSH ends
    // the blocks on a byte boundary without a last block, so another segment's may follow;
    // Z_FINISH ends the stream.
    void Deflate(int flush) {
        crc = static_cast<std::uint32_t>(
            crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
        TStream stream;
        z_stream& z = stream.z;
        auto out = std::make_unique<char[]>(kChunk);
        compressed.clear();
        z.next_in = reinterpret_cast<Bytef*>(bytes.data());
        std::size_t left = bytes.size();
        // zlib counts in 32 bits; a long text goes in slices.
        do {
            const auto slice = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
            z.avail_in = slice;
            left -= slice;
            const int sliceFlush = left == 0 ? flush : Z_NO_FLUSH;
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.get());
                z.avail_out = static_cast<uInt>(kChunk);
                // No progress (Z_BUF_ERROR) only means that all input is in and all output out.
                if (const int status = deflate(&z, sliceFlush);
                    status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                    CompressionFailed(status);
                compressed.append(out.get(), kChunk - z.avail_out);
            } while (z.avail_out == 0 || z.avail_in != 0);
        } while (left != 0);
    }
};

// The first bytes gather without room set aside: most parts are smaller than a segment.
TDeflatedPart::TDeflatedPart(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}

TDeflatedPart::~TDeflatedPart() {
    // Segments still running are waited for; their failures no longer matter.
    for (const auto& segment : running_)
        if (segment->thread.joinable())
            segment->thread.join();
    if (spill_)
        std::fclose(spill_);
}

std::string TDeflatedPart::Spare() {
    if (spares_.empty()) {
        std::string buffer;
        // A segment is cut after the row that fills it: room for a long row beyond.
        buffer.reserve(kSegment + kSegment / 4);
        return buffer;
    }
    std::string buffer = std::move(spares_.back());
    spares_.pop_back();
    buffer.clear();
    return buffer;
}

void TDeflatedPart::Write(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= kSegment)
        Deflate(std::exchange(pending_, Spare()));
}

void TDeflatedPart::Take(std::string& bytes) {
    if (pending_.empty() && bytes.size() >= kSegment) {
        Deflate(std::exchange(bytes, Spare()));
        return;
    }
    Write(bytes);
    bytes.clear();
}

void TDeflatedPart::Deflate(std::string bytes) {
    while (running_.size() >= kRunning)
        KeepOldest();
    running_.push_back(std::make_unique<TSegment>());
    running_.back()->bytes = std::move(bytes);
    running_.back()->Start();
}

void TDeflatedPart::KeepOldest() {
    running_.front()->Join();
    Keep(*running_.front());
    running_.pop_front();
}

void TDeflatedPart::Keep(TSegment& segment) {
    crc_ = CombineCrc(crc_, segment.crc, segment.bytes.size());
    size_ += segment.bytes.size();
    Keep(segment.compressed);
    if (spares_.size() < kRunning)
        spares_.push_back(std::move(segment.bytes));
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
    // The last segment is deflated here, while the others finish.
    TSegment last;
    last.bytes = std::move(pending_);
    last.bytes.append(tail);
    last.Deflate(Z_FINISH);
    while (!running_.empty())
        KeepOldest();
    Keep(last);
    pending_ = std::string();
    spares_.clear();

    // The head in front: one more segment, whose CRC is carried across the body's length.
    TSegment first;
    first.bytes = head;
    if (!head.empty()) {
        first.Deflate(Z_SYNC_FLUSH);
        head_ = std::move(first.compressed);
    }
    crc_ = CombineCrc(first.crc, crc_, size_);
    size_ += head.size();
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
