/*
 * Reads the toggle bit of the caps lock key and, where it differs, simulates one key stroke to
 * flip it.
 */
#include "shell/system_variables/caps_lock.hpp"

#include <windows.h>

namespace shell {

void setCapsLock(bool on) {
    const bool isOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (isOn == on)
        return;
    keybd_event(VK_CAPITAL, 0, 0, 0);
    keybd_event(VK_CAPITAL, 0, KEYEVENTF_KEYUP, 0);
}

} // namespace shell
