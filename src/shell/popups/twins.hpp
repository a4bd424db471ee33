#pragma once

#include "shell/popups/picker.hpp"

namespace shell {

/// The same picker under another name and in another order, with the columns `first` moved to the front.
Picker sortTwin(Picker picker, std::string name, std::string order, const std::vector<std::string>& first);

} // namespace shell
