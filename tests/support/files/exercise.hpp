#pragma once

#include <array>
#include <string>
#include <string_view>

namespace support {

constexpr std::array<std::string_view, 4> fileKinds{"dbf", "fpt", "cdx", "mem"};

/// The bytes of one of the files of a small sound table, or of a variable file.
const std::string& soundFile(std::string_view kind);

/// Writes the sound files into the current folder, but `bytes` for the one of this kind, and does to them all
/// that a user might. Errors are expected, and swallowed; the point is that nothing worse happens. Throws
/// `std::logic_error` when a write has made damage of the table or its memos that a read reported silent.
void exerciseFiles(std::string_view kind, std::string_view bytes);

} // namespace support
