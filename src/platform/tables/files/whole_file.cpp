/*
 * Reads a file in one go, and replaces one by renaming a finished draft over it, so that a failure
 * before the renaming leaves the target as it was.
 */
#include "platform/tables/files/whole_file.hpp"

#include "platform/tables/files/failures.hpp"

namespace tables {

std::string readWholeFile(const Path& file, FileSystem* files) {
    const auto opened = orSystem(files).open(file, Access::Read, Sharing::Shared);
    std::string bytes(opened->size(), '\0');
    // Cuts off the zeros left over when fewer bytes were read than the size promised.
    bytes.resize(opened->read(0, bytes));
    return bytes;
}

void writeWholeFile(const Path& file, std::string_view bytes, FileSystem* files) {
    DraftFile draft(orSystem(files), file);
    draft.file().write(0, bytes);
    draft.putInPlace();
    attempt([&] { orSystem(files).flushFolderOf(file); }); // the file is replaced, so this is no failure
}

DraftFile::DraftFile(FileSystem& files, const Path& target)
    : files_(files), target_(target), path_(Path(target) += ".new"),
      file_(files.open(path_, Access::Create, Sharing::Exclusive)) {}

DraftFile::~DraftFile() {
    if (file_)
        attempt([this] { files_.remove(path_); });
}

std::unique_ptr<File> DraftFile::putInPlace(File* replaced) {
    // Flushed first, or the new name could reach the disk before the bytes. Should a step throw,
    // `file_` is still set and the destructor removes the draft.
    file_->flush();
    if (replaced)
        replaced->giveWay();
    files_.rename(path_, target_);
    return std::move(file_);
}

} // namespace tables
