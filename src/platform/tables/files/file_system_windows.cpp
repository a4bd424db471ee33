/*
 * Opens, reads, writes, locks and replaces files through Win32 calls, behind the `File` and
 * `FileSystem` interfaces. `orSystem` hands out the file system, whose `open` yields a file that
 * owns one handle until `giveWay` or the destructor closes it. Transfers and locks name their own
 * 64-bit offset, so none depends on the handle's file pointer. Failures travel in the thread's
 * last error code, which has to be read before another system call can overwrite it.
 */
#include "platform/tables/files/failures.hpp"
#include "platform/tables/files/file_system.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <utility>

namespace tables {
namespace {

// Win32 counts the bytes of a transfer in a DWORD, which a 64-bit size can overflow. Longer
// transfers go in turns: 2.5 GiB takes at least three calls.
constexpr std::size_t largestTransfer = 1 << 30;

// Splits the offset into the two halves that Win32 expects: 0x100000010 gives `Offset` 0x10 and
// `OffsetHigh` 1.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

// A sharing violation means that another opening stands in the way, so it is thrown as "in use"
// and not as a system failure.
[[noreturn]] void fail(const char* action, const Path& file) {
    const DWORD code = GetLastError();
    if (code == ERROR_SHARING_VIOLATION)
        throw inUse(file);
    throw systemFailure(action, file, static_cast<int>(code));
}

bool wasNotFound() {
    return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
}

bool wasDenied() {
    return GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT;
}

/// Access is denied for a moment while a file of the name is being deleted, or read by a virus scanner.
template <class Call>
bool despiteBriefDenial(Call call) {
    // At most 20 calls with 19 pauses of 10 ms between them, so roughly 0.2 s; an error other than
    // a denial ends it at once. After false, the last error is still that of the last call, and
    // callers rely on this when they go on to `fail`.
    for (int tries = 1; !call(); ++tries) {
        if (!wasDenied() || tries == 20)
            return false;
        Sleep(10);
    }
    return true;
}

class WindowsFile final : public File {
public:
    WindowsFile(Path path, Access access, Sharing sharing)
        : path_(std::move(path)), writable_(access != Access::Read) {
        // Whoever holds a file exclusively may rename or delete it without letting go.
        const DWORD shareMode =
            sharing == Sharing::Shared ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_DELETE;
        // Reads `writable_` anew at each call, so that a second call can ask for less. The system
        // deletes a `CreateNew` file when its handle closes.
        const auto open = [&] {
            handle_ =
                CreateFileW(path_.c_str(), GENERIC_READ | (writable_ ? GENERIC_WRITE : 0), shareMode, nullptr,
                            access == Access::Create      ? OPEN_ALWAYS
                            : access == Access::CreateNew ? CREATE_NEW
                                                          : OPEN_EXISTING,
                            access == Access::CreateNew ? FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE
                                                        : FILE_ATTRIBUTE_NORMAL,
                            nullptr);
            return handle_ != INVALID_HANDLE_VALUE;
        };
        if (access == Access::Create ? despiteBriefDenial(open) : open())
            return;
        // Cleared before the second `open()`, which then asks for reading alone. Only a denied
        // `Update` gets that second try; otherwise the chain stops short and `check` reports the
        // error already there.
        writable_ = false;
        check(access == Access::Update && wasDenied() && open(), "open");
    }
    ~WindowsFile() override { giveWay(); }
    WindowsFile(const WindowsFile&) = delete;
    WindowsFile& operator=(const WindowsFile&) = delete;

    bool writable() const override { return writable_; }

    std::uint64_t size() override {
        LARGE_INTEGER size{};
        check(GetFileSizeEx(handle_, &size), "read");
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    std::size_t read(std::uint64_t offset, std::span<char> into) override {
        std::size_t done = 0;
        while (done < into.size()) {
            OVERLAPPED place = at(offset + done);
            DWORD count = 0;
            const auto wanted = static_cast<DWORD>(std::min(into.size() - done, largestTransfer));
            // Reading at or past the end fails with ERROR_HANDLE_EOF when the call names its
            // offset. That counts as zero bytes, so the caller gets a short count and no
            // exception.
            check(ReadFile(handle_, into.data() + done, wanted, &count, &place) ||
                      GetLastError() == ERROR_HANDLE_EOF,
                  "read");
            if (count == 0)
                break;
            done += count;
        }
        return done;
    }

    void write(std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            OVERLAPPED place = at(offset);
            DWORD count = 0;
            check(WriteFile(handle_, bytes.data(),
                            static_cast<DWORD>(std::min(bytes.size(), largestTransfer)), &count, &place),
                  "write");
            bytes.remove_prefix(count);
            offset += count;
        }
    }

    void truncate(std::uint64_t size) override {
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        check(SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle_), "write");
    }

    void flush() override { check(FlushFileBuffers(handle_), "write"); }

    bool tryLock(ByteRange range, Sharing sharing) override {
        OVERLAPPED place = at(range.start);
        const DWORD flags =
            LOCKFILE_FAIL_IMMEDIATELY | (sharing == Sharing::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        if (LockFileEx(handle_, flags, 0, static_cast<DWORD>(range.length),
                       static_cast<DWORD>(range.length >> 32), &place))
            return true;
        // A range that another holds is an ordinary answer, which `keepTrying` may ask for again;
        // other errors throw.
        check(GetLastError() == ERROR_LOCK_VIOLATION, "lock");
        return false;
    }

    // The range has to be the very one that was locked, since Windows does not release a part of a
    // lock.
    void unlock(ByteRange range) noexcept override {
        OVERLAPPED place = at(range.start);
        UnlockFileEx(handle_, 0, static_cast<DWORD>(range.length), static_cast<DWORD>(range.length >> 32),
                     &place);
    }

    // The system has no way to ask without locking: the try holds the range for an instant only.
    bool lockedElsewhere(ByteRange range) override {
        // An exclusive try collides with shared locks too, so readers are found as well as
        // writers.
        if (!tryLock(range, Sharing::Exclusive))
            return true;
        unlock(range);
        return false;
    }

    // Should another program open the file before it is replaced, the replacing fails, and nothing is lost.
    void giveWay() noexcept override {
        // The exchange leaves an invalid handle behind, so the destructor closes nothing after an
        // earlier `giveWay`.
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    }

private:
    void check(bool succeeded, const char* action) const {
        if (!succeeded)
            fail(action, path_);
    }

    Path path_;
    bool writable_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

class WindowsFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> open(const Path& path, Access access, Sharing sharing) override {
        auto file = std::make_unique<WindowsFile>(path, access, sharing);
        // OPEN_ALWAYS keeps what an existing file holds, so it is emptied here, once the opening
        // has succeeded.
        if (access == Access::Create)
            file->truncate(0);
        return file;
    }

    bool exists(const Path& file) override {
        // A file that may not be looked at still counts as existing.
        if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES || wasDenied())
            return true;
        if (!wasNotFound())
            fail("find", file);
        return false;
    }

    void rename(const Path& from, const Path& to) override {
        if (!despiteBriefDenial([&] {
                return MoveFileExW(from.c_str(), to.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            }))
            fail("replace", to);
    }

    void remove(const Path& file) override {
        if (!DeleteFileW(file.c_str()) && !wasNotFound())
            fail("delete", file);
    }

    // A renaming is written through, and flushing a file flushes its name.
    void flushFolderOf(const Path&) override {}
};

} // namespace

FileSystem& orSystem(FileSystem* files) {
    static WindowsFileSystem system; // has no state
    return files ? *files : system;
}

} // namespace tables
