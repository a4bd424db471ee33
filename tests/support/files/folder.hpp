#pragma once

#include "platform/tables/paths.hpp"

#include <string>
#include <string_view>

namespace support {

/// A new empty folder that is the current folder while this lives, and is removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const tables::Path& path() const { return path_; }

private:
    tables::Path previous_;
    tables::Path path_;
};

/// A file or folder under tests/fixtures.
tables::Path fixture(std::string_view name);

std::string readFile(const tables::Path& file);
void writeFile(const tables::Path& file, std::string_view bytes = {});

} // namespace support
