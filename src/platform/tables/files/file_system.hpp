#pragma once

#include "platform/tables/paths.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tables {

struct ByteRange {
    std::uint64_t start = 0;
    std::uint64_t length = 1;
};

enum class Sharing { Shared, Exclusive };

enum class Access {
    Read,
    Update,    ///< for writing too where that is permitted; see `File::writable`
    Create,    ///< as an empty file, whether or not there was one
    CreateNew, ///< as a new file, where no file or link of the name may be; on Windows it goes once closed
};

/// What a write of a file changes, by whichever program: which file it is, its length, and the times of its
/// last write and of its last change, in nanoseconds.
struct WriteStamp {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    std::uint64_t size = 0;
    std::int64_t written = 0;
    std::int64_t changed = 0;

    bool operator==(const WriteStamp&) const = default;
};

/// An open file. Closing it releases its locks. Whatever fails throws `Error`, naming the file.
class File {
public:
    virtual ~File() = default;

    virtual bool writable() const = 0;
    virtual std::uint64_t size() = 0;
    /// Returns how many bytes were read: fewer than asked for only at the end of the file.
    [[nodiscard]] virtual std::size_t read(std::uint64_t offset, std::span<char> into) = 0;
    /// Reads into the pieces one after the other from `offset`, in as few calls as the system allows, and
    /// returns how many bytes were read: fewer than asked for only at the end of the file.
    [[nodiscard]] virtual std::size_t readPieces(std::uint64_t offset,
                                                 std::span<const std::span<char>> into) {
        std::size_t done = 0;
        for (const std::span<char> piece : into) {
            const std::size_t count = read(offset + done, piece);
            done += count;
            if (count < piece.size())
                break;
        }
        return done;
    }
    virtual void write(std::uint64_t offset, std::string_view bytes) = 0;
    /// Writes the pieces one after the other from `offset`, in as few calls as the system allows.
    virtual void writePieces(std::uint64_t offset, std::span<const std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            write(offset, piece);
            offset += piece.size();
        }
    }
    virtual void truncate(std::uint64_t size) = 0;
    /// Returns once all that was written is on the disk.
    virtual void flush() = 0;

    /// Does not wait. Locks keep two openings apart even within one process.
    [[nodiscard]] virtual bool tryLock(ByteRange range, Sharing sharing) = 0;
    virtual void unlock(ByteRange range) noexcept = 0;
    /// Whether another opening, of this program or another, holds a lock on any byte of `range`. Takes no
    /// lock, not even for an instant, so that no other opening's try at a lock fails for it.
    [[nodiscard]] virtual bool lockedElsewhere(ByteRange range) = 0;

    /// Sets the time of the file's last write back by one nanosecond, and returns its stamp then: since every
    /// later write, of any program, sets that time to the clock's, which has not gone back, the stamp is
    /// changed by any write after this. Nothing where that is not so or cannot be told: on a share, whose
    /// readers may be told of its files what held a while ago, on Windows, on a file whose times this user
    /// may not set, or on a file system that keeps coarser times, where the time is left as it was. By
    /// default nothing.
    virtual std::optional<WriteStamp> markWritten() { return std::nullopt; }
    /// The stamp now, where `markWritten` may give one; nothing elsewhere.
    virtual std::optional<WriteStamp> writeStamp() { return std::nullopt; }

    /// To be called just before another file is renamed over this one, which is of no use afterwards.
    /// Closes the file on a system that cannot replace an open one.
    virtual void giveWay() noexcept = 0;
};

/// The engine's only way to the files. Tests wrap it to make a chosen call fail.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Throws `InUse` when another opening excludes this one.
    virtual std::unique_ptr<File> open(const Path& file, Access access, Sharing sharing) = 0;
    virtual bool exists(const Path& file) = 0;
    /// Replaces `to` in one step. `from` may be held open exclusively, and stays so.
    virtual void rename(const Path& from, const Path& to) = 0;
    /// A file that is not there is no error.
    virtual void remove(const Path& file) = 0;
    /// Returns once the names in the folder of `file` are on the disk.
    virtual void flushFolderOf(const Path& file) = 0;
};

/// `files` itself, or the operating system's when it is null.
FileSystem& orSystem(FileSystem* files);

} // namespace tables
