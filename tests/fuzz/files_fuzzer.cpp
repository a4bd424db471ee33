// The libFuzzer target for the kind of file that the variable FILE_KIND names; see scripts/fuzz.

#include "support/files/exercise.hpp"
#include "support/files/folder.hpp"

#include <cstdint>
#include <cstdlib>

namespace {

std::string_view fileKind() {
    const char* kind = std::getenv("FILE_KIND");
    return kind ? kind : support::fileKinds.front();
}

} // namespace

/// Sows the corpus, whose folder is the last argument, with the sound file.
extern "C" int LLVMFuzzerInitialize(const int* count, char*** arguments) {
    const tables::Path corpus = (*arguments)[*count - 1];
    if (std::filesystem::is_directory(corpus))
        support::writeFile(corpus / "sound", support::soundFile(fileKind()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const support::TemporaryFolder folder;
    support::exerciseFiles(fileKind(), {reinterpret_cast<const char*>(bytes), size});
    return 0;
}
