// A worksheet's part: its body deflated in segments on threads of their own, its head, deflated
// last, in front; the whole reads back as one deflate stream with the CRC and length of head, body
// and tail together, however the body was handed over, whether the compressed bytes stayed in
// memory or went to a scratch file. The zip entry minizip writes around
// those bytes names the same CRC and lengths.
#include "export/ZipPackage.h"
#include "platform/ReplacementFile.h"

#include "PdbBuilder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <zlib.h>

using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

// Rows of a sheet that repeat themselves, with random bytes among them, so that the compressed
// bytes grow with the body.
std::string Body(std::size_t size) {
    std::mt19937 random(size);
    std::string body;
    for (int row = 1; body.size() < size; ++row) {
        body += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                "\" t=\"inlineStr\"><is><t>";
        for (int i = 0; i < 40; ++i)
            body += static_cast<char>('!' + random() % 90);
        body += "</t></is></c></row>";
    }
    body.resize(size);
    return body;
}

std::string Inflated(std::string_view compressed) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
    std::string out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END) << "the stream does not end with a last block";
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the stream's end";
    inflateEnd(&z);
    return out;
}

std::uint32_t Crc(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

struct PartCase {
    const char* name;
    std::size_t memoryLimit;
    std::size_t headSize;
    std::size_t bodySize;
    // 0: written in small pieces, as rows come; otherwise handed over in buffers of this size.
    std::size_t takenPieces = 0;
};

constexpr std::size_t kFourMiB = std::size_t{4} << 20;
const PartCase kPartCases[] = {
    {"in memory", kFourMiB, 2000, 1 << 20},
    {"all in the scratch file", 0, 50, 1 << 20},
    {"scratch file after 64 KiB, many segments", 64 << 10, 3000, 7 * xlsx::kSegment + 5},
    {"without a head", kFourMiB, 0, 1000},
    {"without a body", kFourMiB, 100, 0},
    {"only the tail", 0, 0, 0},
    {"segments handed over whole", kFourMiB, 10, 4 * xlsx::kSegment, xlsx::kSegment},
    {"handed over in pieces larger and smaller than a segment", 1 << 20, 10,
     5 * xlsx::kSegment + 77, xlsx::kSegment + xlsx::kSegment / 3},
    {"handed over in small pieces", kFourMiB, 10, 2 * xlsx::kSegment, 100000},
};

// Hands the body to the part as the case says; returns the compressed bytes.
std::string Deflated(const PartCase& c, xlsx::TDeflatedPart& part, const std::string& head,
                     const std::string& body, const std::string& tail) {
    if (c.takenPieces == 0) {
        for (std::size_t at = 0, piece = 1; at < body.size();
             at += piece, piece = piece * 7 % 5003)
            part.Write(std::string_view(body).substr(at, piece));
    } else {
        std::string buffer;
        for (std::size_t at = 0; at < body.size(); at += c.takenPieces) {
            buffer.append(body, at, c.takenPieces);
            part.Take(buffer);
            EXPECT_TRUE(buffer.empty());
        }
    }
    part.Finish(head, tail);
    std::string compressed;
    part.ForEachChunk([&](std::string_view chunk) { compressed.append(chunk); });
    return compressed;
}

TEST(ZipPackageTest, APartReadsBackAsHeadBodyAndTailInOneStream) {
    for (const PartCase& c : kPartCases) {
        SCOPED_TRACE(c.name);
        const std::string head = "<head>" + Body(c.headSize) + "</head>";
        const std::string body = Body(c.bodySize);
        const std::string tail = "</sheetData><pageMargins/></worksheet>";
        xlsx::TDeflatedPart part(c.memoryLimit);
        const std::string compressed =
            Deflated(c, part, c.headSize ? head : std::string(), body, tail);
        const std::string whole = (c.headSize ? head : std::string()) + body + tail;
        EXPECT_EQ(Inflated(compressed), whole);
        EXPECT_EQ(part.Size(), whole.size());
        EXPECT_EQ(part.Crc(), Crc(whole));
        EXPECT_EQ(part.CompressedSize(), compressed.size());
        // The scratch file can be read more than once: the package may be written again.
        std::string again;
        part.ForEachChunk([&](std::string_view chunk) { again.append(chunk); });
        EXPECT_EQ(again, compressed);
        // Segments deflated on threads of their own, finishing in any order, make the same
        // bytes every time.
        xlsx::TDeflatedPart second(c.memoryLimit);
        EXPECT_EQ(Deflated(c, second, c.headSize ? head : std::string(), body, tail), compressed);
    }
}

TEST(ZipPackageTest, TheZipEntryNamesThePartsCrcAndLengths) {
    TempDir dir;
    const std::string name = dir.File("book.zip");
    const std::string body = Body(300000);
    {
        platform::TReplacementFile file(name);
        xlsx::TZipPackage zip(file.WriterName(), name);
        xlsx::TDeflatedPart part(1000);
        part.Write(body);
        part.Finish("<head/>", "<tail/>");
        zip.Add("first.xml", "<small/>");
        zip.Add("xl/sheet.xml", part);
        zip.Close();
        file.Commit();
    }
    const std::string zip = ReadFileBytes(name);
    // Each local header: its signature, CRC, compressed and full length, name; then the data.
    std::size_t at = 0;
    for (const std::string& expected : {std::string("<small/>"), "<head/>" + body + "<tail/>"}) {
        ASSERT_LT(at + 30, zip.size());
        ASSERT_EQ(Le32(zip, at), 0x04034b50u);
        const std::uint32_t crc = Le32(zip, at + 14);
        const std::uint32_t compressedSize = Le32(zip, at + 18);
        const std::uint32_t size = Le32(zip, at + 22);
        const std::size_t nameLength = Le32(zip, at + 26) & 0xFFFF;
        const std::size_t extraLength = Le32(zip, at + 28) & 0xFFFF;
        const std::size_t data = at + 30 + nameLength + extraLength;
        ASSERT_LE(data + compressedSize, zip.size());
        EXPECT_EQ(Inflated(std::string_view(zip).substr(data, compressedSize)), expected);
        EXPECT_EQ(crc, Crc(expected));
        EXPECT_EQ(size, expected.size());
        at = data + compressedSize;
    }
    // The central directory follows.
    EXPECT_EQ(Le32(zip, at), 0x02014b50u);
}

} // namespace
