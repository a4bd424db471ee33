#pragma once

#include "platform/tables/files/file_system.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace support {

/// The operating system's files, but for one call that goes wrong. It must outlive what it has opened. Calls
/// made at once on several threads are counted one after the other.
///
///     for (int n = 1;; ++n) {
///         FailingFiles files(n);
///         ... work with &files, catch tables::Error, check the tables ...
///         if (!files.struck())
///             break;
///     }
class FailingFiles final : public tables::FileSystem {
public:
    enum class Fault {
        /// The call throws. A write gets as far as the first page boundary, as on a full disk.
        Once,
        /// The same, and no later call has any effect: the files are as a process killed there leaves them.
        Death,
        /// As a death, and then the power fails: `cutPower` gives what the disk may have kept.
        PowerCut,
    };

    /// Calls are counted from 1; 0 is never. `piece` is what a power cut keeps or loses whole.
    explicit FailingFiles(int nthCall = 0, Fault fault = Fault::Once, std::uint64_t piece = 4096)
        : remaining_(nthCall), fault_(fault), piece_(piece) {}

    /// Counts afresh from now.
    void failAt(int nthCall) { remaining_ = nthCall; }
    /// After a call that fails once, as the process takes back its work: the nth call from then on dies.
    void thenDieAt(int nthCall) { dieAt_ = nthCall; }
    bool struck() const { return struck_; }
    /// Whether a call died, so that none after it had any effect.
    bool dead() const { return dead_; }

    /// With `Fault::PowerCut`, once the work has stopped (at the failing call, or after its last when none
    /// failed): leaves the files as the disk may have kept them when the power failed there, and returns
    /// false when there is no such choice left. The disk keeps what was flushed. Of each file, every piece
    /// (of 4,096 bytes unless the files were made with another size) written since its last flush is kept or
    /// lost: a file that grew ends where the last piece that it kept ends, or at its old length, and a lost
    /// piece before that reads as it was, or as zeros past the old length; a file that was cut shorter keeps
    /// the cut or loses it. Every file that was created, removed or renamed since its folder was last flushed
    /// keeps that change or loses it. Choice 0 keeps everything, as a kill leaves the files, and choice 1
    /// loses everything. Choice 2 loses the first piece of each file, where its header is, and keeps the
    /// rest, and choice 3 keeps only those first pieces. The further choices go through every other mix while
    /// there are four pieces and changes or fewer, and otherwise mix them at random. Each choice starts again
    /// from the files as the work left them, whatever the checks of the one before have written.
    bool cutPower(int choice);

    std::unique_ptr<tables::File> open(const tables::Path& file, tables::Access access,
                                       tables::Sharing sharing) override;
    bool exists(const tables::Path& file) override;
    void rename(const tables::Path& from, const tables::Path& to) override;
    void remove(const tables::Path& file) override;
    void flushFolderOf(const tables::Path& file) override;

private:
    class FailingFile;
    /// One file, whatever its names: its bytes as the work has written them, and what of them is flushed.
    struct Content {
        std::string bytes;
        std::uint64_t flushedSize = 0;
        std::map<std::uint64_t, std::string> flushedPieces; ///< of those written since the flush
    };
    using Held = std::shared_ptr<Content>; ///< null for no file
    /// Names given to files, or taken from them, in one step.
    struct Naming {
        tables::Path folder;
        std::vector<std::pair<std::string, Held>> names;
    };

    /// Throws when this call is to fail, after `partly` if it is the first that does.
    void count(const tables::Path& file, const std::function<void()>& partly = {});
    bool cutsPower() const { return fault_ == Fault::PowerCut; }
    /// What the name stands for, learned from the disk when it is new to us.
    Held& named(const tables::Path& file);
    /// Gives the name to the content, or takes it away, as a change of its folder.
    void renamed(const std::string& name, Held content);
    void written(Content& content, std::uint64_t offset, std::string_view bytes);
    void truncated(Content& content, std::uint64_t size);
    void keepFlushed(Content& content, std::uint64_t from, std::uint64_t to);

    tables::FileSystem& real_ = tables::orSystem(nullptr);
    std::mutex counting_;
    int remaining_;
    Fault fault_;
    std::uint64_t piece_;
    int dieAt_ = 0;
    bool struck_ = false;
    bool dead_ = false;

    // For a power cut.
    std::map<std::string, Held> names_;        ///< as the work has left them
    std::map<std::string, Held> flushedNames_; ///< as the disk holds them, of the names in `names_`
    std::vector<Naming> unflushedNamings_;
    /// The folders as the work left them, once it has stopped.
    std::optional<std::map<std::string, std::string>> stopped_;
};

} // namespace support
