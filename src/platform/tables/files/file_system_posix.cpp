#include "platform/tables/files/failures.hpp"
#include "platform/tables/files/file_system.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace tables {
namespace {

/// Repeats a system call that a signal interrupted.
template <class Call>
auto uninterrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

/// The file systems of a disk of this machine, on which every reader is told a file's times as they are now,
/// set from this machine's clock: ext2 to ext4, XFS, Btrfs and tmpfs. A share's client may answer with what
/// it was told a while ago, and its times come from another clock.
bool keepsTimesHere(int descriptor) {
    struct statfs system {};
    if (::fstatfs(descriptor, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case 0xEF53UL:     // ext2 to ext4
    case 0x58465342UL: // XFS
    case 0x9123683EUL: // Btrfs
    case 0x01021994UL: // tmpfs
        return true;
    default:
        return false;
    }
}

std::int64_t nanoseconds(const struct timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

WriteStamp writeStampOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size), nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim)};
}

/// The most that one call writes. The system takes the room for a larger write in larger blocks, which it
/// may first have to make ready: a save of 64 MB in one call took ten times as long as in calls of 1 MB.
constexpr std::size_t largestWrite = std::size_t{1} << 20;

class PosixFile final : public File {
public:
    PosixFile(Path path, Access access) : path_(std::move(path)), writable_(access != Access::Read) {
        const int flags = (writable_ ? O_RDWR : O_RDONLY) | (access == Access::Create ? O_CREAT : 0) |
                          (access == Access::CreateNew ? O_CREAT | O_EXCL : 0);
        // A new file is most often a temporary one of ours, which no other user is to read.
        descriptor_ = ::open(path_.c_str(), flags | O_CLOEXEC, access == Access::CreateNew ? 0600 : 0666);
        if (descriptor_ < 0 && access == Access::Update &&
            (errno == EACCES || errno == EROFS || errno == EPERM)) {
            writable_ = false;
            descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        }
        check(descriptor_, "open");
    }
    ~PosixFile() override { ::close(descriptor_); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    /// False when the name has passed to another file since this one was opened.
    bool claim(Sharing sharing) {
        const int result = ::flock(descriptor_, (sharing == Sharing::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
        if (result < 0 && errno == EWOULDBLOCK)
            throw inUse(path_);
        check(result, "open");
        struct stat named {};
        return ::stat(path_.c_str(), &named) == 0 && named.st_ino == status().st_ino;
    }

    bool writable() const override { return writable_; }
    std::uint64_t size() override { return status().st_size; }

    std::size_t read(std::uint64_t offset, std::span<char> into) override {
        std::size_t done = 0;
        while (done < into.size()) {
            const ssize_t count = uninterrupted(
                [&] { return ::pread(descriptor_, into.data() + done, into.size() - done, offset + done); });
            check(count, "read");
            if (count == 0)
                break;
            done += count;
        }
        return done;
    }

    std::size_t readPieces(std::uint64_t offset, std::span<const std::span<char>> into) override {
        std::vector<iovec> vectors;
        std::size_t done = 0;
        while (!into.empty()) {
            vectors.clear();
            std::size_t bytes = 0;
            for (const std::span<char> piece : into) {
                if (vectors.size() == IOV_MAX)
                    break;
                vectors.push_back({piece.data(), piece.size()});
                bytes += piece.size();
            }
            const ssize_t count = uninterrupted([&] {
                return ::preadv(descriptor_, vectors.data(), static_cast<int>(vectors.size()), offset + done);
            });
            check(count, "read");
            if (count == 0 && bytes > 0)
                break;
            auto got = static_cast<std::size_t>(count);
            done += got;
            while (!into.empty() && got >= into.front().size()) {
                got -= into.front().size();
                into = into.subspan(1);
            }
            if (got > 0) { // what a short read left of a piece comes on its own
                const std::span<char> rest = into.front().subspan(got);
                const std::size_t more = read(offset + done, rest);
                done += more;
                if (more < rest.size())
                    break;
                into = into.subspan(1);
            }
        }
        return done;
    }

    void write(std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t count = uninterrupted([&] {
                return ::pwrite(descriptor_, bytes.data(), std::min(bytes.size(), largestWrite), offset);
            });
            check(count, "write");
            bytes.remove_prefix(count);
            offset += count;
        }
    }

    void writePieces(std::uint64_t offset, std::span<const std::string_view> pieces) override {
        // As many pieces as fill the most that one call writes go together.
        std::vector<iovec> vectors;
        while (!pieces.empty()) {
            if (pieces.front().size() > largestWrite) { // a large piece goes in parts of its own
                write(offset, pieces.front());
                offset += pieces.front().size();
                pieces = pieces.subspan(1);
                continue;
            }
            vectors.clear();
            std::size_t bytes = 0;
            for (const std::string_view piece : pieces) {
                if (vectors.size() == IOV_MAX || bytes + piece.size() > largestWrite)
                    break;
                vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
                bytes += piece.size();
            }
            const ssize_t count = uninterrupted([&] {
                return ::pwritev(descriptor_, vectors.data(), static_cast<int>(vectors.size()), offset);
            });
            check(count, "write");
            // What a short write left of its pieces goes on its own.
            auto done = static_cast<std::size_t>(count);
            offset += done;
            while (!pieces.empty() && done >= pieces.front().size()) {
                done -= pieces.front().size();
                pieces = pieces.subspan(1);
            }
            if (done > 0) {
                const std::string_view rest = pieces.front().substr(done);
                write(offset, rest);
                offset += rest.size();
                pieces = pieces.subspan(1);
            }
        }
    }

    void truncate(std::uint64_t size) override { check(::ftruncate(descriptor_, size), "write"); }
    void flush() override {
        check(uninterrupted([&] { return ::fdatasync(descriptor_); }), "write");
    }

    bool tryLock(ByteRange range, Sharing sharing) override {
        const int result = setLock(range, sharing == Sharing::Shared ? F_RDLCK : F_WRLCK);
        if (result < 0 && (errno == EAGAIN || errno == EACCES))
            return false;
        check(result, "lock");
        return true;
    }

    void unlock(ByteRange range) noexcept override { setLock(range, F_UNLCK); }
    bool lockedElsewhere(ByteRange range) override {
        struct flock lock = describe(range, F_WRLCK);
        check(uninterrupted([&] { return ::fcntl(descriptor_, F_OFD_GETLK, &lock); }), "lock");
        return lock.l_type != F_UNLCK;
    }
    void giveWay() noexcept override {}

    std::optional<WriteStamp> markWritten() override {
        struct stat before {};
        if (!local() || ::fstat(descriptor_, &before) != 0)
            return std::nullopt;
        struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
        if (times[1].tv_nsec-- == 0) {
            times[1].tv_nsec = 999'999'999;
            --times[1].tv_sec;
        }
        if (::futimens(descriptor_, times) != 0)
            return std::nullopt;
        // A file system that keeps coarser times takes the time back by a whole step of its own, a second
        // perhaps, which would make the file look older to a backup or to another program: there the time is
        // put back as it was, and nothing is vouched for.
        struct stat after {};
        if (::fstat(descriptor_, &after) == 0 &&
            nanoseconds(after.st_mtim) == nanoseconds(before.st_mtim) - 1)
            return writeStampOf(after);
        const struct timespec asItWas[2] = {{0, UTIME_OMIT}, before.st_mtim};
        (void)::futimens(descriptor_, asItWas);
        return std::nullopt;
    }
    std::optional<WriteStamp> writeStamp() override {
        struct stat now {};
        if (!local() || ::fstat(descriptor_, &now) != 0)
            return std::nullopt;
        return writeStampOf(now);
    }

private:
    bool local() {
        if (!local_)
            local_ = keepsTimesHere(descriptor_);
        return *local_;
    }

    void check(ssize_t result, const char* action) const {
        if (result < 0)
            throw systemFailure(action, path_, errno);
    }

    struct stat status() const {
        struct stat found {};
        check(::fstat(descriptor_, &found), "read");
        return found;
    }

    static struct flock describe(ByteRange range, short type) {
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = static_cast<off_t>(range.start);
        lock.l_len = static_cast<off_t>(range.length);
        return lock;
    }

    int setLock(ByteRange range, short type) const {
        struct flock lock = describe(range, type);
        return uninterrupted([&] { return ::fcntl(descriptor_, F_OFD_SETLK, &lock); });
    }

    Path path_;
    bool writable_;
    int descriptor_ = -1;
    std::optional<bool> local_;
};

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> open(const Path& path, Access access, Sharing sharing) override {
        for (int tries = 0; tries < 10; ++tries) {
            auto file = std::make_unique<PosixFile>(path, access);
            if (!file->claim(sharing))
                continue;
            if (access == Access::Create)
                file->truncate(0);
            return file;
        }
        throw inUse(path);
    }

    bool exists(const Path& file) override {
        if (::access(file.c_str(), F_OK) == 0)
            return true;
        if (errno != ENOENT && errno != ENOTDIR)
            throw systemFailure("find", file, errno);
        return false;
    }

    void rename(const Path& from, const Path& to) override {
        // The other users of a shared folder keep their rights, as far as ours reach.
        if (struct stat old{}; ::stat(to.c_str(), &old) == 0) {
            std::ignore = ::chown(from.c_str(), static_cast<uid_t>(-1), old.st_gid);
            ::chmod(from.c_str(), old.st_mode & 0777);
        }
        if (::rename(from.c_str(), to.c_str()) < 0)
            throw systemFailure("replace", to, errno);
    }

    void remove(const Path& file) override {
        if (::unlink(file.c_str()) < 0 && errno != ENOENT)
            throw systemFailure("delete", file, errno);
    }

    void flushFolderOf(const Path& file) override {
        const Path folder = file.has_parent_path() ? file.parent_path() : ".";
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
        const int failure = descriptor < 0 || ::fsync(descriptor) < 0 ? errno : 0;
        if (descriptor >= 0)
            ::close(descriptor);
        if (failure != 0 && failure != EINVAL) // some network drives cannot flush a folder
            throw systemFailure("write", folder, failure);
    }
};

} // namespace

FileSystem& orSystem(FileSystem* files) {
    static PosixFileSystem system; // has no state
    return files ? *files : system;
}

} // namespace tables
