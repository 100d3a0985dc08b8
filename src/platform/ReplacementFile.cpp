// What replacement files share on every system: the buffer and the steps of the commit. The system's
// own parts are in platform/posix/ReplacementFile.cpp and platform/windows/ReplacementFile.cpp.
#include "platform/ReplacementFile.h"

#include "platform/Errors.h"
#include "platform/NativeReplacement.h"
#include "platform/TemporaryNames.h"

#include <random>
#include <utility>

namespace platform {

namespace {

// Set only through TNamedTemporariesOverride and read through temporary::NamedOnly, so the
// system's side can take the named-file way even where unnamed temporaries exist.
bool namedTemporaries = false;

} // namespace

namespace temporary {

std::string RandomName() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded once per thread, so each thread draws its own sequence of names.
    thread_local std::mt19937 engine{std::random_device{}()};
    // kLetters holds 62 characters and its terminating NUL, so sizeof is 63; minus 2 gives 61, the
    // last index, and the NUL is never picked.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".kovarin-";
    for (int i = 0; i < 6; ++i)
        name += kLetters[pick(engine)];
    return name;
}

bool NamedOnly() { return namedTemporaries; }

} // namespace temporary

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

} // namespace

// The state lives behind a pointer so that the header needs nothing of the system's side.
struct TReplacementFile::TState {
    TState(const std::string& name, TNewFileAccess access) : name(name), file(name, access) {
        buffer.reserve(kBufferSize);
    }

    // Runs a step of the system's side; a failure there has discarded the new version.
    template <typename Step> void Run(Step step) {
        // Once a step throws, the new version is gone, so failed makes later Write and Prepare
        // raise "file not open" and the buffered bytes are dropped rather than written anywhere.
        try {
            step();
        } catch (...) {
            failed = true;
            buffer.clear();
            throw;
        }
    }

    void Flush() {
        if (!buffer.empty())
            Run([&] { file.Write(buffer); });
        buffer.clear();
    }

    std::string name; // as given, for messages
    native::TNewVersion file;
    std::string buffer;
    bool failed = false;
    bool prepared = false;
    bool committed = false;
};

TReplacementFile::TReplacementFile(const std::string& name, TNewFileAccess access)
    : state_(std::make_unique<TState>(name, access)) {}

TReplacementFile::~TReplacementFile() = default;

const std::string& TReplacementFile::Name() const { return state_->name; }

const std::string& TReplacementFile::WriterName() const { return state_->file.WriterName(); }

void TReplacementFile::Write(std::string_view bytes) {
    TState& s = *state_;
    if (s.failed || s.prepared)
        throw EInOutError("file not open", s.name);
    // Flushing before appending keeps a buffered write within kBufferSize. For example, 60000
    // bytes held and 10000 more: 70000 > 65536, so the 60000 go out first. A single write larger
    // than the buffer meets an empty buffer here and is flushed whole by the check below.
    if (s.buffer.size() + bytes.size() > kBufferSize)
        s.Flush();
    s.buffer.append(bytes);
    if (s.buffer.size() >= kBufferSize)
        s.Flush();
}

void TReplacementFile::Prepare() {
    TState& s = *state_;
    // Prepare can be called again and does nothing then; Commit relies on that.
    if (s.prepared)
        return;
    if (s.failed)
        throw EInOutError("file not open", s.name);
    s.Flush();
    s.Run([&] { s.file.Prepare(); });
    s.prepared = true;
}

void TReplacementFile::Commit() {
    TState& s = *state_;
    if (s.committed)
        return;
    // This does nothing when Prepare was already called, so Commit works after or without an
    // explicit Prepare.
    Prepare();
    s.Run([&] { s.file.Commit(); });
    s.committed = true;
}

// The previous value is kept so that nested overrides, ended in reverse order, leave the flag as
// it was.
TNamedTemporariesOverride::TNamedTemporariesOverride()
    : previous_(std::exchange(namedTemporaries, true)) {}

TNamedTemporariesOverride::~TNamedTemporariesOverride() { namedTemporaries = previous_; }

} // namespace platform
