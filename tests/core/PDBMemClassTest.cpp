/*
 * Tests TPDBMemClass, an in-memory database image that holds records, each with its own stored
 * length, and writes them out as one file. BuildHeader gives the 78-byte header and
 * BuildRecordEntry gives the 8-byte list entry for one record. WriteBack writes the header, the
 * entry list, a two-byte gap and each record cut or NUL-padded to its stored length, then clears
 * the changed flag. The last test reads such a file back through TPDBClass, which checks the
 * writer and the reader against the same layout.
 */
#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "platform/Errors.h"

#include "PdbBuilder.h"

#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

// Builds the expected 8-byte list entry: the record's start offset as four big-endian bytes, a
// fixed 0x40 byte, then three NULs. For example, Entry(104) begins 00 00 00 68.
std::string Entry(std::uint32_t start) {
    return std::string{static_cast<char>(start >> 24), static_cast<char>(start >> 16),
                       static_cast<char>(start >> 8), static_cast<char>(start), '\x40', '\0',
                       '\0', '\0'};
}

TEST(PDBMemClass, NewAndClearedImagesAreEmpty) {
    TPDBMemClass image;
    EXPECT_EQ(image.GetRecordCount(), 0);
    // Asking for a record past the count is no error: it reads as a record that starts with a NUL.
    EXPECT_TRUE(image.GetRecord(1).StartsWithNul());
    EXPECT_FALSE(image.IsChanged());
    // The second argument is the record's length in the file and is kept apart from the text's
    // length: here 3 bytes of text but 210 stored.
    image.AddRecord(TRecordText("abc"), 210);
    image.SetFileName("/x/y.pdb");
    EXPECT_EQ(image.GetRecord(1).Bytes(), "abc");
    EXPECT_EQ(image.GetRecordLength(1), 210);
    EXPECT_TRUE(image.GetRecord(2).StartsWithNul());
    // As the checks below show, Clear drops the records and the changed flag but keeps the file
    // name.
    image.Clear();
    EXPECT_EQ(image.GetRecordCount(), 0);
    EXPECT_TRUE(image.GetRecord(1).StartsWithNul());
    EXPECT_EQ(image.GetFileName(), "/x/y.pdb");
    EXPECT_FALSE(image.IsChanged());
}

TEST(PDBMemClass, HeaderHasTheFixedProjectDatabaseFields) {
    TPDBMemClass image;
    image.SetCreationDate(0xB6A1C2D3);
    image.SetModificationDate(0x01020304);
    image.SetBackupDate(0xFFFFFFFF);
    for (int i = 0; i < 300; ++i)
        image.AddRecord(TRecordText("p"), 210);
    const std::string header = image.BuildHeader();
    // The header is 78 bytes: 32 name, 4 fixed, three dates of 4, 12 zero, type and creator of 4
    // each, 8 zero and a 2-byte count.
    ASSERT_EQ(header.size(), 78u);
    EXPECT_EQ(header.substr(0, 32), std::string("KovarinPrDB") + std::string(21, '\0'));
    EXPECT_EQ(header.substr(32, 4), std::string("\0\x08\0\0", 4));
    // The dates are written big-endian in the order creation, modification, backup.
    EXPECT_EQ(header.substr(36, 12), "\xB6\xA1\xC2\xD3\x01\x02\x03\x04\xFF\xFF\xFF\xFF");
    EXPECT_EQ(header.substr(48, 12), std::string(12, '\0'));
    EXPECT_EQ(header.substr(60, 8), "PDatJobT");
    EXPECT_EQ(header.substr(68, 8), std::string(8, '\0'));
    // 300 is 0x012C, so the count's high byte is 0x01 and its low byte is 0x2C.
    EXPECT_EQ(header.substr(76, 2), "\x01\x2C"); // 300 records
}

TEST(PDBMemClass, RecordEntriesFollowTheStoredLengths) {
    TPDBMemClass image;
    for (int i = 0; i < 3; ++i)
        image.AddRecord(TRecordText("x"), 210);
    // The first record starts after the 78-byte header, three 8-byte entries and the 2-byte gap:
    // 78 + 24 + 2 = 104. Each later start adds the stored length of 210, giving 314 and 524.
    EXPECT_EQ(image.BuildRecordEntry(1), Entry(104));
    EXPECT_EQ(image.BuildRecordEntry(2), Entry(314));
    EXPECT_EQ(image.BuildRecordEntry(3), Entry(524));
    // Past the last record: where one more record would start, never a read past the lengths.
    for (int index : {4, 5, 100})
        EXPECT_EQ(image.BuildRecordEntry(index), Entry(734)) << index;
}

TEST(PDBMemClass, WriteBackLaysOutHeaderListGapAndPaddedRecords) {
    TempDir dir;
    TPDBMemClass image;
    image.SetFileName(dir.File("KovarinPrDB.pdb"));
    image.SetCreationDate(0xB6A1C2D3);
    image.AddRecord(TRecordText(std::string(100, 'a')), 210);
    image.WriteBack();
    const std::string written = ReadFileBytes(dir.File("KovarinPrDB.pdb"));
    // With one record, it starts at 78 header + 8 entry + 2 gap = 88, and its stored 210 bytes
    // bring the file to 298, though its text holds only 100.
    ASSERT_EQ(written.size(), 298u);
    EXPECT_EQ(written.substr(0, 78), image.BuildHeader());
    EXPECT_EQ(written.substr(78, 8), Entry(88));
    EXPECT_EQ(written.substr(86, 2), std::string(2, '\0'));
    // The 100 bytes of text are padded with 110 NULs up to the stored length.
    EXPECT_EQ(written.substr(88), std::string(100, 'a') + std::string(110, '\0'));
    EXPECT_FALSE(image.IsChanged());
}

TEST(PDBMemClass, EmptyImageWritesEightyBytes) {
    TempDir dir;
    TPDBMemClass image;
    image.SetFileName(dir.File("empty.pdb"));
    image.WriteBack();
    const std::string written = ReadFileBytes(dir.File("empty.pdb"));
    // With no records the file is the 78 header bytes plus the 2-byte gap, and the count at offset
    // 76 is zero.
    ASSERT_EQ(written.size(), 80u);
    EXPECT_EQ(written.substr(76), std::string(4, '\0'));
}

TEST(PDBMemClass, LongerRecordsAreCutAndLengthsBeyondARecordTextArePadded) {
    TempDir dir;
    TPDBMemClass image;
    image.SetFileName(dir.File("db.pdb"));
    image.AddRecord(TRecordText(std::string(300, 'b')), 210);
    image.AddRecord(TRecordText(std::string(10000, 'c')), 10004);
    image.WriteBack();
    const std::string written = ReadFileBytes(dir.File("db.pdb"));
    // Two entries put the first record at 80 + 16 = 96. That record is cut from 300 to 210 bytes,
    // and the second is 10000 text bytes plus 4 NULs up to 10004, for 10310 bytes in all.
    ASSERT_EQ(written.size(), 80u + 16 + 210 + 10004);
    EXPECT_EQ(written.substr(96, 210), std::string(210, 'b'));
    EXPECT_EQ(written.substr(306, 10000), std::string(10000, 'c'));
    // Offset 10306 = 306 + 10000, so these are the four padding bytes at the end of the file.
    EXPECT_EQ(written.substr(10306), std::string(4, '\0'));
}

TEST(PDBMemClass, WrittenFileReadsBackThroughTheReader) {
    TempDir dir;
    TPDBMemClass image;
    image.SetFileName(dir.File("KovarinPrDB.pdb"));
    image.SetBackupDate(testsupport::PdbSeconds(2001, 3, 5));
    const std::string names[] = {"Alpha", "Beta", "Gamma"};
    for (const auto& name : names)
        image.AddRecord(TRecordText(name), 210);
    image.WriteBack();

    TPDBClass reader;
    // Reading back through TPDBClass checks the writer against the reader's view of the format,
    // not only against this test's own byte offsets.
    ASSERT_EQ(reader.Open(dir.File("KovarinPrDB.pdb")), TOpenResult::Opened);
    reader.ReadHeader();
    EXPECT_EQ(reader.GetCreator(), "JobT");
    EXPECT_EQ(reader.GetBackupDate(), testsupport::PdbSeconds(2001, 3, 5));
    ASSERT_EQ(reader.GetRecordCount(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(reader.GetRecordLength(k), 210);
        // The reader returns the whole 210-byte record, so the name is taken up to its first NUL.
        EXPECT_EQ(reader.GetRecord(k).ZeroTerminated(0), names[k - 1]);
    }
}

TEST(PDBMemClass, WriteBackToAnImpossiblePathRaises) {
    TPDBMemClass image;
    image.SetFileName("/nonexistent-folder/x.pdb");
    // Writing into a folder that does not exist raises EInOutError instead of returning quietly.
    EXPECT_THROW(image.WriteBack(), platform::EInOutError);
}

} // namespace
