/*
 * Gives a test a folder of its own to work in, and reads and writes whole files as raw bytes.
 */
#include "support/files/folder.hpp"

#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace support {

TemporaryFolder::TemporaryFolder() : previous_(fs::current_path()) {
    std::random_device random;
    // `create_directory` returns false for a folder that exists, so a number already taken leads
    // to another draw.
    do
        path_ = fs::temp_directory_path() / ("plorvin-" + std::to_string(random()));
    while (!fs::create_directory(path_));
    fs::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The folder is left before it is removed, since some systems refuse to delete a current
    // folder. Errors go into `ignored`, as a destructor must not throw.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

tables::Path fixture(std::string_view name) {
    return tables::Path(FIXTURES) / name;
}

std::string readFile(const tables::Path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const tables::Path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace support
