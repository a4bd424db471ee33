#pragma once

#include "platform/tables/files/file_system.hpp"

#include <condition_variable>
#include <mutex>

namespace support {

/// The operating system's files, as on a slow share: a write that makes one file longer, as the records of
/// an append do, does not return until it is let go, by the test or by a lock on a second file that another
/// user of these files is refused. It must outlive what it has opened.
///
///     SlowFiles files("posts.dbf", "posts.cdx");
///     std::thread writer([&] { ... append through &files ... });
///     if (files.awaitHeldWrite()) ... open the table through &files, which waits for the index ...
///     files.letGo();
///     writer.join();
class SlowFiles final : public tables::FileSystem {
public:
    explicit SlowFiles(tables::Path slow, tables::Path letGoBy = {})
        : slow_(std::move(slow)), letGoBy_(std::move(letGoBy)) {}

    /// Returns once a write has made the file longer and holds on; false when none has within ten seconds.
    [[nodiscard]] bool awaitHeldWrite();
    /// Lets the held write return, and every later one at once.
    void letGo();

    std::unique_ptr<tables::File> open(const tables::Path& file, tables::Access access,
                                       tables::Sharing sharing) override;
    bool exists(const tables::Path& file) override { return real_.exists(file); }
    void rename(const tables::Path& from, const tables::Path& to) override { real_.rename(from, to); }
    void remove(const tables::Path& file) override { real_.remove(file); }
    void flushFolderOf(const tables::Path& file) override { real_.flushFolderOf(file); }

private:
    class SlowFile;
    /// Called by the write that made the slow file longer.
    void holdOn();

    tables::FileSystem& real_ = tables::orSystem(nullptr);
    tables::Path slow_;
    tables::Path letGoBy_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool holding_ = false;
    bool letGo_ = false;
};

} // namespace support
