#pragma once

#include "platform/tables/files/file_system.hpp"

#include <functional>
#include <mutex>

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
    };

    /// Calls are counted from 1; 0 is never.
    explicit FailingFiles(int nthCall = 0, Fault fault = Fault::Once) : remaining_(nthCall), fault_(fault) {}

    /// Counts afresh from now.
    void failAt(int nthCall) { remaining_ = nthCall; }
    /// After a call that fails once, as the process takes back its work: the nth call from then on dies.
    void thenDieAt(int nthCall) { dieAt_ = nthCall; }
    bool struck() const { return struck_; }
    /// Whether a call died, so that none after it had any effect.
    bool dead() const { return dead_; }

    std::unique_ptr<tables::File> open(const tables::Path& file, tables::Access access,
                                       tables::Sharing sharing) override;
    bool exists(const tables::Path& file) override;
    void rename(const tables::Path& from, const tables::Path& to) override;
    void remove(const tables::Path& file) override;
    void flushFolderOf(const tables::Path& file) override;

private:
    class FailingFile;
    /// Throws when this call is to fail, after `partly` if it is the first that does.
    void count(const tables::Path& file, const std::function<void()>& partly = {});

    tables::FileSystem& real_ = tables::orSystem(nullptr);
    std::mutex counting_;
    int remaining_;
    Fault fault_;
    int dieAt_ = 0;
    bool struck_ = false;
    bool dead_ = false;
};

} // namespace support
