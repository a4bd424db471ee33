#pragma once

namespace shell {

/// Switches the keyboard's caps lock. Does nothing where the display gives programs no say in it.
void setCapsLock(bool on);

} // namespace shell
