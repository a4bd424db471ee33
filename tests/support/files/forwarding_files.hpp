#pragma once

#include "platform/tables/files/file_system.hpp"

namespace support {

/// The operating system's files, for a test's own file system that changes a call or notes what is asked.
class ForwardingFiles : public tables::FileSystem {
public:
    std::unique_ptr<tables::File> open(const tables::Path& file, tables::Access access,
                                       tables::Sharing sharing) override {
        return system_.open(file, access, sharing);
    }
    bool exists(const tables::Path& file) override { return system_.exists(file); }
    void rename(const tables::Path& from, const tables::Path& to) override { system_.rename(from, to); }
    void remove(const tables::Path& file) override { system_.remove(file); }
    void flushFolderOf(const tables::Path& file) override { system_.flushFolderOf(file); }

protected:
    tables::FileSystem& system_ = tables::orSystem(nullptr);
};

} // namespace support
