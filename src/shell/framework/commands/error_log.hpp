#pragma once

#include "shell/call.hpp"

namespace forms {
class Desktop;
}

namespace shell {

/// In the current folder, from the first failure on. Each is one line: time, user, window and text, with tabs
/// between. It is no table, so that it can be written when the tables cannot.
inline constexpr auto errorLogFile = "errors.log";

/// Never throws: a log that cannot be written must not hide the failure itself.
void logFailure(const forms::Desktop& desktop, const std::string& failure);

void displayErrorLog(const Call& call);
void exportErrorLog(const Call& call);
void purgeErrorLog(const Call& call);

} // namespace shell
