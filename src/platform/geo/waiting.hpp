#pragma once

#include <chrono>
#include <functional>

namespace geo {

/// Waits until `done` holds or the time is up, and tells which. Windows stay painted meanwhile; keys and
/// clicks are held back, so that no second action starts inside the one that waits.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

} // namespace geo
