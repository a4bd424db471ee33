// The libFuzzer target for the four kinds of file; see scripts/fuzz.

#include "support/files/exercise.hpp"
#include "support/files/folder.hpp"

#include <cstdint>

/// Sows the corpus, whose folder is the last argument, with the sound files.
extern "C" int LLVMFuzzerInitialize(const int* count, char*** arguments) {
    const tables::Path corpus = (*arguments)[*count - 1];
    if (std::filesystem::is_directory(corpus))
        for (int kind = 0; kind < 4; ++kind)
            support::writeFile(corpus / ("sound-" + std::to_string(kind)), support::soundInput(kind));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const support::TemporaryFolder folder;
    support::exerciseFiles({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
