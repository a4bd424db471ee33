#pragma once

#include "shell/call.hpp"

namespace pickers {

/// "Add NEW Sign": stores a sign in `sign2` with the next id and the location of the work record that asked,
/// opens the sign record form on it, and hands its id to that record. The sign stays however the form ends.
/// When no id can be drawn the user is told, and nothing is stored.
void addNewSign(const shell::Call& call);

} // namespace pickers
