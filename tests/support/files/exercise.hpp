#pragma once

#include <string>
#include <string_view>

namespace support {

/// Writes a small sound table and a variable file into the current folder, replaces one of the four files
/// with the bytes of `input` after the first, which picks the file, and does to them all that a user might.
/// Errors are expected, and swallowed; the point is that nothing worse happens.
void exerciseFiles(std::string_view input);

/// The input that leaves the file as it is: 0 the table, 1 its memos, 2 its index, 3 the variables.
std::string soundInput(int kind);

} // namespace support
