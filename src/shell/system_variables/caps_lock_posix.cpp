#include "shell/system_variables/caps_lock.hpp"

#include <QGuiApplication>

// Last, because its macros clash with the toolkit's names.
#include <X11/XKBlib.h>

namespace shell {

void setCapsLock(bool on) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    XkbLockModifiers(x11->display(), XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    XFlush(x11->display());
}

} // namespace shell
