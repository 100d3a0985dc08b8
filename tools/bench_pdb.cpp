// Benchmark of the PDB reader: opens a main database of 65,535 records (about 7 MB), takes the
// leading record count and copies every record into a database image.
// Usage: bench_pdb make FILE          writes the database
//        bench_pdb sparse FILE GIB    writes a sparse database of GIB gibibytes: the same records
//                                     16 KiB apart, the last one running to the end of the file
//                                     (for the memory of the window's load and of list)
//        bench_pdb run FILE           measures (run it in its own process so the peak memory is
//                                     its own)
#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"

#include "PdbBuilder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string Record(int i) {
    if (i == 0)
        return "4" + std::string(57, '\x01');
    if (i == 1)
        return "5" + std::string(41, '\x02');
    std::string record = "001.02.2001 08:00 17:00 1 00 06 Project" + std::string(44, '\0');
    record.resize(83);
    record += "Note " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 24), 'n');
    record += '\0';
    return record;
}

std::string MakeDatabase(const std::string& path) {
    testsupport::PdbBuilder pdb;
    pdb.records.reserve(65535);
    for (int i = 0; i < 65535; ++i)
        pdb.Add(Record(i));
    pdb.WriteTo(path);
    return path;
}

// The records 16 KiB apart, written where they start; the file system leaves the gaps as holes.
void MakeSparseDatabase(const std::string& path, std::uintmax_t gibibytes) {
    constexpr int kRecords = 65535;
    constexpr std::uint32_t kApart = 16384;
    testsupport::PdbBuilder pdb;
    pdb.startsOverride.emplace();
    const std::uint32_t first = 78 + 8 * kRecords + 2;
    for (int i = 0; i < kRecords; ++i)
        pdb.startsOverride->push_back(first + kApart * static_cast<std::uint32_t>(i));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << pdb.Build(); // header and record list, no records
    for (int i = 0; i < kRecords; ++i) {
        file.seekp((*pdb.startsOverride)[static_cast<std::size_t>(i)]);
        file << Record(i);
    }
    file.close();
    std::filesystem::resize_file(path, gibibytes << 30);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: bench_pdb make|run FILE, bench_pdb sparse FILE GIB\n");
        return 2;
    }
    const std::string mode = argv[1], file = argv[2];
    if (mode == "make") {
        MakeDatabase(file);
        return 0;
    }
    if (mode == "sparse" && argc == 4) {
        MakeSparseDatabase(file, std::stoull(argv[3]));
        return 0;
    }
    const auto fileSize = std::filesystem::file_size(file);
    const long before = PeakKilobytes();

    const auto start = std::chrono::steady_clock::now();
    TPDBClass reader;
    TPDBMemClass image;
    if (reader.Open(file) != TOpenResult::Opened)
        return 1;
    const int leading = reader.GetLeadingRecordCount();
    {
        TPDBClass::Walk walk(reader);
        for (int k = 1;; ++k) {
            TRecordText text = reader.GetRecord(k);
            if (text.StartsWithNul())
                break;
            image.AddRecord(std::move(text), reader.GetRecordLength(k));
        }
    }
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    const long after = PeakKilobytes();

    std::printf("%ju bytes, %d records, leading %d, %d records in the image\n",
                static_cast<std::uintmax_t>(fileSize), reader.GetRecordCount(), leading,
                image.GetRecordCount());
    std::printf("open + leading count + copy into image: %.3f s\n", elapsed.count());
    std::printf("peak memory: %ld KB at start, %ld KB at the end (+%ld KB; the file is %ju KB)\n",
                before, after, after - before, static_cast<std::uintmax_t>(fileSize / 1024));
    return 0;
}
