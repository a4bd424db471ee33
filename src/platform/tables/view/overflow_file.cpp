/*
 * Keeps bytes in a temporary file: writes go to `end_` and move it on, and reads take an offset
 * that the caller has noted from `end()`. The constructor tries to remove the file's name while
 * the file stays open, and the destructor tries again if that failed.
 */
#include "platform/tables/view/overflow_file.hpp"

#include "platform/tables/files/failures.hpp"

#include <cstdio>
#include <random>

namespace tables {

// Null both when something throws and when all four names are taken, so callers must check for it.
std::unique_ptr<OverflowFile> OverflowFile::make(FileSystem& files, const Path& folder) {
    try {
        const Path in = folder.empty() ? std::filesystem::temp_directory_path() : folder;
        // A name that another process cannot foresee, and tries enough that a clash of them does not matter.
        std::random_device random;
        for (int tries = 0; tries < 4; ++tries) {
            // Each call gives 32 bits, and two make the 16 hexadecimal digits of the name, which
            // with its ending zero takes 26 of the 32 characters.
            const std::uint64_t number = std::uint64_t{random()} << 32 | random();
            char name[32];
            std::snprintf(name, sizeof name, "pass-%016llx.tmp", static_cast<unsigned long long>(number));
            const Path path = in / name;
            if (files.exists(path))
                continue;
            return std::make_unique<OverflowFile>(files, path,
                                                  files.open(path, Access::CreateNew, Sharing::Exclusive));
        }
    } catch (const std::exception&) { // the folder cannot be written, or there is none
    }
    return nullptr;
}

OverflowFile::OverflowFile(FileSystem& files, Path path, std::unique_ptr<File> file)
    : files_(files), path_(std::move(path)), file_(std::move(file)),
      removed_(attempt([&] { files_.remove(path_); })) {}

OverflowFile::~OverflowFile() {
    file_.reset(); // Windows removes a name only once the file is closed
    if (!removed_)
        attempt([&] { files_.remove(path_); });
}

void OverflowFile::write(std::string_view bytes) {
    // `end_` moves only after the write has returned, so one that throws leaves it where it was.
    file_->write(end_, bytes);
    end_ += bytes.size();
}

void OverflowFile::write(std::span<const std::string_view> pieces) {
    file_->writePieces(end_, pieces);
    for (const std::string_view piece : pieces)
        end_ += piece.size();
}

void OverflowFile::read(std::uint64_t offset, std::span<char> into) {
    read(offset, std::span<const std::span<char>>(&into, 1));
}

void OverflowFile::read(std::uint64_t offset, std::span<const std::span<char>> into) {
    std::size_t size = 0;
    for (const std::span<char> piece : into)
        size += piece.size();
    // A short read is an error, never a partly filled result.
    if (file_->readPieces(offset, into) != size)
        throw Error("Cannot read back " + pathText(path_) + ": it is shorter than what was written to it.");
}

} // namespace tables
